/*
 * Checks how icon class names are turned into symbol names, and that the icon font can draw each
 * of those symbols. The lookup rows cover the cleaning of a name and the default for names it does
 * not find. The other tests walk the whole table, so a new entry is checked for its spelling, its
 * glyph and its reachability without a row of its own.
 */
#include "core/theme/app_theme.h"
#include "core/utils/icons.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <QtTest>

using kp::biIcon;

class TestIcons : public QObject {
    Q_OBJECT
private slots:
    void lookup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::newRow("class pair") << "bi bi-trophy"
                                    << "emoji_events";
        QTest::newRow("upper case") << "BI-TROPHY"
                                    << "emoji_events";
        QTest::newRow("bare") << "trophy"
                              << "emoji_events";
        // The outer blanks must go first, or "-fill" would not stand at the end of the name.
        QTest::newRow("fill ending with blanks") << "  bi-trophy-fill  "
                                                 << "emoji_events";
        QTest::newRow("half has its own icon") << "bi-star-half"
                                               << "star_half";
        // Only "-fill" is an ending here; "star-half" remains and has its own entry, so the result
        // is not the plain star.
        QTest::newRow("fill after half") << "bi-star-half-fill"
                                         << "star_half";
        QTest::newRow("fill falls back to star") << "bi-star-fill"
                                                 << "star";
        QTest::newRow("sm ending") << "bi-gem-sm"
                                   << "diamond";
        QTest::newRow("lg ending") << "bi-heart-lg"
                                   << "favorite";
        // Only "-lg" is taken off. "award-fill" is then not found and the default appears;
        // removing both endings would give the icon of "award", as in the next row.
        QTest::newRow("only one ending removed") << "bi-award-fill-lg"
                                                 << "emoji_events";
        QTest::newRow("award fill") << "bi-award-fill"
                                    << "military_tech";
        QTest::newRow("two blanks after prefix") << "bi  bi-fire"
                                                 << "local_fire_department";
        QTest::newRow("prefix without class") << "bi fire"
                                              << "local_fire_department";
        QTest::newRow("longest name") << "bi-journal-richtext"
                                      << "menu_book";
        QTest::newRow("shared icon") << "bi-rocket-takeoff"
                                     << "rocket_launch";
        QTest::newRow("chat dots") << "bi-chat-dots-fill"
                                   << "chat";
        QTest::newRow("camera video") << "bi-camera-video"
                                      << "videocam";
        QTest::newRow("currency") << "bi-currency-dollar"
                                  << "attach_money";
        // "x" has no entry, so the default icon is returned, never an empty name.
        QTest::newRow("unknown") << "bi-x-lg"
                                 << "emoji_events";
        QTest::newRow("empty") << ""
                               << "emoji_events";
        QTest::newRow("blank") << "   "
                               << "emoji_events";
        QTest::newRow("just the prefix") << "bi-"
                                         << "emoji_events";
        QTest::newRow("ending not at the end") << "bi-fill-star"
                                               << "emoji_events";
        QTest::newRow("ending needs a hyphen") << "bi-starfill"
                                               << "emoji_events";
    }
    void lookup()
    {
        QFETCH(QString, name);
        QFETCH(QString, icon);
        QCOMPARE(biIcon(name), icon);
        // The static member has to give the same answer as the free function.
        QCOMPARE(kp::IconLookup::biIcon(name), icon);
    }

    // A null QString is a different state from the empty text in the table above, and must give
    // the default too.
    void nullNameGivesTrophy() { QCOMPARE(biIcon(QString()), QStringLiteral("emoji_events")); }

    // A misspelt symbol name would show as its letters instead of one glyph.
    void everySymbolIsALigature()
    {
        // Without the icon family Qt would lay out the text in some other font, and the glyph
        // counts below would mean nothing.
        QVERIFY(kp::loadAppFonts().contains(kp::IconLookup::family()));
        QFont font(kp::IconLookup::family());
        font.setPixelSize(24);
        QStringList symbols = kp::biIconTable().values();
        // Adds the default icon explicitly, so it is checked whether or not an entry of the table
        // uses it.
        symbols << biIcon(QString());
        symbols.removeDuplicates();
        for (const QString &symbol : symbols) {
            QTextLayout layout(symbol, font);
            // The glyph runs exist only after a line has been created between beginLayout and
            // endLayout.
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            qsizetype glyphs = 0;
            for (const QGlyphRun &run : layout.glyphRuns()) {
                // A different family here means that Qt fell back to another font for some of the
                // letters.
                QCOMPARE(run.rawFont().familyName(), kp::IconLookup::family());
                glyphs += run.glyphIndexes().size();
            }
            // A ligature folds the whole name into one glyph, so "star" must count 1; drawn as
            // letters it would count 4.
            QVERIFY2(glyphs == 1, qPrintable(symbol + QStringLiteral(": ") + QString::number(glyphs)));
        }
    }

    void tableShape()
    {
        const auto &table = kp::biIconTable();
        // Both sizes are fixed, so adding or removing an entry means changing them here. 63 names
        // lead to 56 different icons because some names share one.
        QCOMPARE(table.size(), 63);
        QSet<QString> icons;
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            // Names are matched without regard to case, as the "BI-TROPHY" row shows, so the keys
            // are held to lower case.
            QCOMPARE(it.key(), it.key().toLower());
            // Every entry is reachable through the lookup, also with the class prefix.
            QCOMPARE(biIcon(QStringLiteral("bi bi-") + it.key()), it.value());
            icons.insert(it.value());
        }
        QCOMPARE(icons.size(), 56);
    }
};

// Fonts and text layout need a GUI application object, which this macro creates.
QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
