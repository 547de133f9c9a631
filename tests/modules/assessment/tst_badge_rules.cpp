// How badges and ranks are drawn from what the server sends: condition
// texts, tier colours, a tile's last line, the podium's places and the
// colours of ranks.
#include "modules/assessment/badge_rules.h"

#include "framework/translation_table.h"
#include "support/arabic.h"

#include <QtTest>

namespace {

// Badges are built through fromJson, as server data would be, so the rows also cover how missing
// keys and wrong types are read.
kp::BadgeItem badgeOf(const kp::Json &json)
{
    return kp::BadgeItem::fromJson(json);
}

} // namespace

// Lets kp::Json be the type of a data column. It has to stand outside any namespace and ahead of
// the first use of the type in a QVariant.
Q_DECLARE_METATYPE(kp::Json)

class TestBadgeRules : public QObject {
    Q_OBJECT
private slots:
    // conditionTranslated switches the shared table to Arabic, and without this reset the tests
    // after it would get Arabic texts.
    void init() { kp::TranslationTable::instance()->setLanguage(QStringLiteral("en")); }

    // The rows fix the order of choice: a label that is not empty, then the value with its unit,
    // then the phrase for a known type, then the type's own name, and last the bare number.
    void condition_data()
    {
        QTest::addColumn<kp::Json>("badge");
        QTest::addColumn<QString>("text");
        // A label wins over type and value and is passed on untouched: the underscore and the <b>
        // stay, and the 5 points do not appear.
        QTest::newRow("label as sent") << kp::Json{{"condition_label", "Top_3 <b>"},
                                                   {"condition_type", "points"},
                                                   {"condition_value", 5}}
                                       << "Top_3 <b>";
        // An empty label counts as no label, so the text is built from the type and the value.
        QTest::newRow("empty label") << kp::Json{{"condition_label", ""},
                                                 {"condition_type", "points"},
                                                 {"condition_value", 500}}
                                     << "500 points";
        QTest::newRow("lessons") << kp::Json{{"condition_type", "lessons_completed"}, {"condition_value", 10}}
                                 << "10 lessons completed";
        // The phrase is the same for every number, so 1 gives "1 courses completed".
        QTest::newRow("courses") << kp::Json{{"condition_type", "courses_completed"}, {"condition_value", 1}}
                                 << "1 courses completed";
        // An unknown type is shown by its own name with the underscore turned into a space.
        QTest::newRow("other type, no unit")
            << kp::Json{{"condition_type", "login_streak"}, {"condition_value", 7}} << "7 login streak";
        QTest::newRow("other type, a unit")
            << kp::Json{{"condition_type", "login_streak"}, {"condition_value", 7}, {"unit", "lessons"}} << "7 lessons";
        // The unit comes before the type even where the type has to do with points: 3 with "stars"
        // gives "3 stars".
        QTest::newRow("unit over a known type")
            << kp::Json{{"condition_type", "Points"}, {"condition_value", 3}, {"unit", "stars"}} << "3 stars";
        // With neither type nor unit there is just the number, with no space after it.
        QTest::newRow("no type") << kp::Json{{"condition_value", 12}} << "12";
        // A missing value is read as 0, so the text is never empty.
        QTest::newRow("nothing") << kp::Json::object() << "0";
    }
    void condition()
    {
        QFETCH(kp::Json, badge);
        QFETCH(QString, text);
        QCOMPARE(kp::badgeCondition(badgeOf(badge)), text);
        // The same rule through the call that takes the badge in a QVariant; both must give the
        // same text.
        QCOMPARE(kp::BadgeRules::condition(QVariant::fromValue(badgeOf(badge))), text);
    }

    void conditionTranslated()
    {
        // The table stays in the shared instance after this test; init() puts back only the
        // language.
        kp::TranslationTable::instance()->setTable(QStringLiteral("ar"), kp::test::arabicTable());
        kp::TranslationTable::instance()->setLanguage(QStringLiteral("ar"));
        const kp::BadgeItem badge = badgeOf({{"condition_type", "lessons_completed"}, {"condition_value", 10}});
        QCOMPARE(kp::badgeCondition(badge), QStringLiteral("إكمال 10 درس"));
        // The server's own words are not ours to translate.
        QCOMPARE(kp::badgeCondition(badgeOf({{"condition_type", "login_streak"}, {"condition_value", 7}})),
                 QStringLiteral("7 login streak"));
    }

    // The given column separates a badge without a tier from one with a tier text, since a QString
    // column cannot hold an absent value.
    void tierColors_data()
    {
        QTest::addColumn<QString>("tier");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("dark");
        // Uses the tier as the row's name too, and marks it as given; the one row without a tier
        // is added by hand.
        const auto row = [](const char *tier, QRgb light, QRgb dark) {
            QTest::newRow(tier) << QString::fromLatin1(tier) << true << QColor::fromRgba(light)
                                << QColor::fromRgba(dark);
        };
        row("bronze", 0xFFD4A373, 0xFF9C6644);
        row("silver", 0xFFCBD5E1, 0xFF64748B);
        row("gold", 0xFFFCD34D, 0xFFD97706);
        row("platinum", 0xFF99F6E4, 0xFF0F766E);
        row("diamond", 0xFF93C5FD, 0xFF2563EB);
        row("master", 0xFFC4B5FD, 0xFF7C3AED);
        row("grandmaster", 0xFFF9A8D4, 0xFFBE185D);
        row("legend", 0xFFFCA5A5, 0xFF111827);
        // The match is case-sensitive: "Gold" gets the same default pair as the unknown "founder",
        // not the colours of "gold".
        row("Gold", 0xFFF59E0B, 0xFFF97316);
        row("founder", 0xFFF59E0B, 0xFFF97316);
        QTest::newRow("none") << QString() << false << QColor::fromRgba(0xFFF59E0B) << QColor::fromRgba(0xFFF97316);
    }
    void tierColors()
    {
        QFETCH(QString, tier);
        QFETCH(bool, given);
        QFETCH(QColor, light);
        QFETCH(QColor, dark);
        // The function gets nullopt when no tier is given, while tierLight and tierDark below get
        // a null QString. Both ways must end at the default pair.
        const kp::TierColors colors = kp::badgeTierColors(given ? std::optional<QString>(tier) : std::nullopt);
        QCOMPARE(colors.light, light);
        QCOMPARE(colors.dark, dark);
        QCOMPARE(kp::BadgeRules::tierLight(tier), light);
        QCOMPARE(kp::BadgeRules::tierDark(tier), dark);
    }

    // The kind says which last line the tile draws; earnedText is filled only for earned badges
    // and must be empty for the other two kinds.
    void tileLastLine_data()
    {
        QTest::addColumn<kp::Json>("badge");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("earnedText");
        // The date comes before the points, and progress is ignored once the badge is earned:
        // neither +25 nor 3 of 10 shows.
        QTest::newRow("earned with a date") << kp::Json{{"earned", true},
                                                        {"points", 25},
                                                        {"earned_at", "2026-03-04T10:00:00Z"},
                                                        {"progress", {{"current", 3}, {"target", 10}}}}
                                            << "earned"
                                            << "Earned Mar 4, 2026";
        QTest::newRow("earned without a date") << kp::Json{{"earned", true}, {"points", 25}} << "earned"
                                               << "+25 pts";
        // Only a JSON true counts as earned. The text "true" leaves the badge locked, and with no
        // progress it falls back to its condition.
        QTest::newRow("earned as a text is not earned") << kp::Json{{"earned", "true"}, {"points", 25}} << "condition"
                                                        << "";
        QTest::newRow("locked with progress")
            << kp::Json{{"progress", {{"current", 3}, {"target", 10}, {"percent", 30}}}} << "progress"
            << "";
        // A target of 0 gives nothing to measure against, so the progress is passed over and the
        // condition is shown.
        QTest::newRow("locked, target 0") << kp::Json{{"progress", {{"current", 0}, {"target", 0}}}} << "condition"
                                          << "";
        QTest::newRow("locked, no progress") << kp::Json{{"condition_value", 3}} << "condition"
                                             << "";
    }
    void tileLastLine()
    {
        QFETCH(kp::Json, badge);
        QFETCH(QString, kind);
        QFETCH(QString, earnedText);
        const QVariant b = QVariant::fromValue(badgeOf(badge));
        QCOMPARE(kp::BadgeRules::lastLine(b), kind);
        QCOMPARE(kp::BadgeRules::earnedLine(b), earnedText);
    }

    // asEarned returns a changed copy: the id, name, icon and tier are kept, so the tile looks
    // like the same badge, while the parts that belong to a locked one are cleared.
    void nextBadgeDrawnEarned()
    {
        const kp::BadgeItem badge = badgeOf({{"id", 5},
                                             {"name", "Week"},
                                             {"icon", "bi-lightning"},
                                             {"tier", "diamond"},
                                             {"points", 40},
                                             {"condition_value", 7},
                                             {"progress", {{"current", 4}, {"target", 7}}}});
        const auto copy = kp::BadgeRules::asEarned(QVariant::fromValue(badge)).value<kp::BadgeItem>();
        QVERIFY(copy.earned);
        QCOMPARE(copy.id, 5);
        QCOMPARE(copy.name, QStringLiteral("Week"));
        QCOMPARE(copy.iconText(), QStringLiteral("bi-lightning"));
        QCOMPARE(copy.tierText(), QStringLiteral("diamond"));
        // The source badge had 40 points; the copy has none.
        QCOMPARE(copy.points, 0);
        QVERIFY(!copy.progress);
    }

    // The indexes are zero-based places in the ranking, listed in the order they are drawn, so {1,
    // 0, 2} puts the winner in the middle. Each height belongs to the index at the same position.
    void podium_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QList<int>>("heights");
        QTest::newRow("none") << 0 << QList<int>{} << QList<int>{};
        QTest::newRow("one") << 1 << QList<int>{0} << QList<int>{130};
        // With two entries the third place is left out, not drawn empty, and the second still
        // comes before the first.
        QTest::newRow("two") << 2 << QList<int>{1, 0} << QList<int>{105, 130};
        QTest::newRow("three") << 3 << QList<int>{1, 0, 2} << QList<int>{105, 130, 90};
        // No more than three places are given, however long the ranking is.
        QTest::newRow("twenty") << 20 << QList<int>{1, 0, 2} << QList<int>{105, 130, 90};
    }
    void podium()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, indexes);
        QFETCH(QList<int>, heights);
        // Split into two lists so that a failure tells whether the order or the heights are wrong.
        QList<int> gotIndexes, gotHeights;
        for (const kp::PodiumPlace &place : kp::podiumPlaces(count)) {
            gotIndexes << place.index;
            gotHeights << place.height;
        }
        QCOMPARE(gotIndexes, indexes);
        QCOMPARE(gotHeights, heights);
    }

    void rankColours_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<QColor>("ring");
        QTest::addColumn<bool>("amberInList");
        // A made-up colour that no rank uses, so getting it back proves that the fallback was
        // taken. The test passes the same value again, and the two must stay equal.
        const QColor brand(0xFF123456u);
        QTest::newRow("1") << 1 << QColor(0xFFF59E0Bu) << true;
        QTest::newRow("2") << 2 << QColor(0xFF94A3B8u) << true;
        QTest::newRow("3") << 3 << QColor(0xFFB45309u) << true;
        // The first rank with neither a colour of its own nor a highlight.
        QTest::newRow("4") << 4 << brand << false;
        // The two rules part below 1: the ring falls back to the brand colour, but the highlight
        // has no lower bound, so 0 and -2 count as highlighted just like 1 to 3.
        QTest::newRow("0") << 0 << brand << true;
        QTest::newRow("-2") << -2 << brand << true;
    }
    void rankColours()
    {
        QFETCH(int, rank);
        QFETCH(QColor, ring);
        QFETCH(bool, amberInList);
        QCOMPARE(kp::podiumRingColor(rank, QColor(0xFF123456u)), ring);
        QCOMPARE(kp::rankIsHighlighted(rank), amberInList);
    }
};

QTEST_MAIN(TestBadgeRules)
#include "tst_badge_rules.moc"
