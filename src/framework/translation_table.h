#pragma once
// Phrase tables per language. A phrase is its own English text and the key of
// its translations; "@name" inside it is replaced by the parameter "name".
// A phrase missing from the current language shows itself, so English needs
// no table.
//
// C++ gets a shown text with kp::tr(phrase, params). QML imports
// KavimPlus.Framework and writes
//
//     Label { text: Tr.tr("Retry") }
//     Label { text: Tr.tr("Server error (@code)", { code: status }) }
//     Label { text: Tr.trPlural(n, "@count lesson", "@count lessons") }
//
// Tr.tr (framework/Tr.qml) reads the revision before it looks up, so every
// binding that calls it is re-evaluated when the language, a table or
// forceUpdate() changes something. Texts built in JavaScript functions outside a binding are not;
// bind them or read Tr.revision in the binding that uses them.
#include "framework/export.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace kp {

class KP_FRAMEWORK_EXPORT TranslationTable : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(bool rightToLeft READ isRightToLeft NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    static TranslationTable *instance();

    QString language() const { return m_language; }
    bool isRightToLeft() const { return isRightToLeft(m_language); }
    // Arabic, Persian, Hebrew, Pashto and Urdu are laid out right to left.
    static bool isRightToLeft(const QString &language);
    int revision() const { return m_revision; }

    void setLanguage(const QString &language);
    // Replaces the table of one language; shown texts re-evaluate.
    void setTable(const QString &language, const QHash<QString, QString> &table);
    // Replaces the tables of every language given, leaving others; one update.
    void setTables(const QHash<QString, QHash<QString, QString>> &tables);
    QHash<QString, QString> table(const QString &language) const { return m_tables.value(language); }
    // Makes every bound text re-evaluate even when nothing changed.
    Q_INVOKABLE void forceUpdate();

    QString translate(const QString &phrase, const QVariantMap &params = {}) const;
    Q_INVOKABLE QString tr(const QString &phrase, const QVariantMap &params = {}) const
    {
        return translate(phrase, params);
    }
    // The plural category of a count in a language: "zero", "one", "two",
    // "few", "many" or "other".
    static QString pluralCategory(const QString &language, double count);
    // The text for a count: in the current language's table the form of the
    // count's category, stored under the plural phrase, a bar and the
    // category ("@n topics|few"); without one, the singular phrase for one
    // and the plural phrase for every other count (so English needs no
    // forms). A language whose singular and plural phrases are the same
    // keeps its one form under "|one" too. "@count" is the count unless
    // params name it otherwise.
    QString translatePlural(double count, const QString &singular, const QString &plural,
                            const QVariantMap &params = {}) const;
    Q_INVOKABLE QString trPlural(double count, const QString &singular, const QString &plural,
                                 const QVariantMap &params = {}) const
    {
        return translatePlural(count, singular, plural, params);
    }

signals:
    void changed();

private:
    // `text` with its "@name" parameters replaced.
    QString fill(const QString &text, const QVariantMap &params) const;

    QString m_language = QStringLiteral("en");
    QHash<QString, QHash<QString, QString>> m_tables;
    int m_revision = 0;
};

// The one way C++ code gets a shown text.
KP_FRAMEWORK_EXPORT QString tr(const QString &phrase, const QVariantMap &params = {});
KP_FRAMEWORK_EXPORT QString trPlural(double count, const QString &singular, const QString &plural,
                                     const QVariantMap &params = {});

} // namespace kp
