// What QML sees as Tr. tr() reads the table's revision before it looks the
// phrase up, so a binding that calls it depends on the table and is
// re-evaluated on every change of it.
pragma Singleton
import QtQml
import KavimPlus.Framework

QtObject {
    readonly property string language: Translations.language
    readonly property bool rightToLeft: Translations.rightToLeft
    readonly property int revision: Translations.revision

    function tr(phrase, params) {
        if (Translations.revision < 0)
            return "";
        return Translations.tr(String(phrase), params === undefined || params === null ? {} : params);
    }

    // The form the language gives the count (TranslationTable::translatePlural).
    function trPlural(count, singular, plural, params) {
        if (Translations.revision < 0)
            return "";
        return Translations.trPlural(Number(count), String(singular), String(plural),
                                     params === undefined || params === null ? {} : params);
    }
}
