#pragma once
// Phrase tables per language. A phrase is its own English text and the key of
// its translations; "@name" inside it is replaced by the parameter "name".
// A phrase missing from the current language shows itself.
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace kp {

class TranslationTable : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString language READ language NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    static TranslationTable *instance();

    QString language() const { return m_language; }
    int revision() const { return m_revision; }

    void setLanguage(const QString &language);
    // Replaces the table of one language; shown texts re-evaluate.
    void setTable(const QString &language, const QHash<QString, QString> &table);
    QHash<QString, QString> table(const QString &language) const { return m_tables.value(language); }
    // Makes every bound text re-evaluate even when nothing changed.
    void forceUpdate();

    QString translate(const QString &phrase, const QVariantMap &params = {}) const;
    Q_INVOKABLE QString tr(const QString &phrase, const QVariantMap &params = {}) const
    {
        return translate(phrase, params);
    }

signals:
    void changed();

private:
    QString m_language = QStringLiteral("en");
    QHash<QString, QHash<QString, QString>> m_tables;
    int m_revision = 0;
};

// The one way C++ code gets a shown text.
QString tr(const QString &phrase, const QVariantMap &params = {});

} // namespace kp
