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
public:
    explicit IconLookup(QObject *parent = nullptr) : QObject(parent) {}
    static QString family() { return QStringLiteral("Material Symbols Rounded"); }
    Q_INVOKABLE static QString biIcon(const QString &name) { return kp::biIcon(name); }
};

} // namespace kp
