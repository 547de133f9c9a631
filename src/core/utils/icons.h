#pragma once
// Server icon class names (bi bi-trophy, bi-award-fill) to the names of the
// rounded Material symbols we draw them with; unknown names give the trophy.
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kp {

// The ligature name of a symbol in the Material Symbols Rounded font.
QString biIcon(const QString &name);
// The whole name table (lower-case name without "bi-" -> symbol name).
const QHash<QString, QString> &biIconTable();

class IconLookup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
    // The filled form of the same names: the symbols font ships only its
    // outlined instance, and Qt 6.4 cannot set a variable font's fill axis.
    Q_PROPERTY(QString filledFamily READ filledFamily CONSTANT)
public:
    explicit IconLookup(QObject *parent = nullptr) : QObject(parent) {}
    static QString family() { return QStringLiteral("Material Symbols Rounded"); }
    static QString filledFamily() { return QStringLiteral("Material Icons Round"); }
    Q_INVOKABLE static QString biIcon(const QString &name) { return kp::biIcon(name); }
};

} // namespace kp
