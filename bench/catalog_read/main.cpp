// Reads a generated catalogue page of 5,000 courses into Course records and
// compares it with parsing the same bytes alone and with Qt's own parser
// (QJsonDocument::fromJson) on the same bytes, in one run.
//   bench_catalog_read [courses] [rounds]
#include "data/models/course.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <utility>
#include <vector>

using kp::Json;

namespace {

// A page as the server sends it: every key of a catalogue card, nested
// instructor, category and prices included.
std::string makePage(int count)
{
    // The values depend only on the index, so the same count gives the same bytes on every run.
    // The modulo tests mix the cases a reader meets: i = 0 is a free beginner test series, i = 1 a
    // paid intermediate course.
    Json items = Json::array();
    for (int i = 0; i < count; ++i) {
        Json c = Json::object();
        c["id"] = i + 1;
        c["title"] = "Course " + std::to_string(i + 1) + " — المحاسبة المالية";
        c["slug"] = "course-" + std::to_string(i + 1);
        c["short_description"] = "A practical introduction to bookkeeping, ledgers and statements.";
        c["thumbnail"] = "https://cdn.example.test/courses/" + std::to_string(i + 1) + ".jpg";
        c["level"] = i % 3 == 0 ? "beginner" : "intermediate";
        c["language"] = "ar";
        c["course_type"] = i % 5 == 0 ? "free" : "paid";
        c["product_type"] = i % 10 == 0 ? "test_series" : "course";
        c["is_free"] = i % 5 == 0;
        c["price"] = {{"amount", 49.0 + i % 7}, {"currency", "USD"}, {"converted", 2400.5}, {"formatted", "$49.00"}};
        // A default-built Json is null, so odd indexes carry an explicit null here and even ones a
        // nested object; the key is present either way.
        c["discount_price"] = i % 2 ? Json() : Json{{"amount", 29.0}, {"currency", "USD"}, {"converted", 1400.0}, {"formatted", "$29.00"}};
        c["current_price"] = {{"amount", 29.0}, {"currency", "USD"}, {"converted", 1400.0}, {"formatted", "$29.00"}};
        c["average_rating"] = 4.5;
        c["reviews_count"] = 120 + i % 50;
        c["total_enrollments"] = 3000 + i;
        c["total_lessons"] = 42;
        c["total_duration"] = 610;
        c["is_featured"] = i % 4 == 0;
        c["instructor"] = {{"id", 900 + i % 20}, {"name", "Dr. Hala"}, {"username", "hala"}, {"avatar", "https://cdn.example.test/a.png"},
                           {"roles", {"instructor"}}, {"is_instructor", true}, {"stats", Json::object()}};
        c["category"] = {{"id", 3}, {"name", "Accounting"}, {"slug", "accounting"}, {"icon", "calc"}, {"courses_count", 87}};
        c["is_enrolled"] = false;
        c["is_wishlisted"] = i % 3 == 0;
        c["in_cart"] = false;
        c["progress"] = Json();
        c["is_available"] = true;
        c["co_instructor_count"] = i % 3;
        // Moved, since the card is built anew on the next pass and copying its nested objects
        // would be wasted.
        items.push_back(std::move(c));
    }
    Json page = Json::object();
    page["data"] = std::move(items);
    page["pagination"] = {{"current_page", 1}, {"last_page", 1}, {"total", count}};
    return page.dump();
}

double median(std::vector<double> v)
{
    // The vector came by value, so sorting leaves the caller's samples in round order.
    std::sort(v.begin(), v.end());
    // Needs at least one sample, which main ensures by raising rounds to 1 or more. The default 15
    // rounds give index 7, the true middle; an even count takes the upper of the two middle
    // values.
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // atoi yields 0 for text that is no number, which becomes 1 course, not the default 5000.
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 15;
    const std::string bytes = makePage(count);
    QTextStream out(stdout);

    std::vector<double> parseMs, readMs, qtMs;
    // Converted once, ahead of the rounds, so Qt's timings hold no copying from std::string.
    const QByteArray qtBytes = QByteArray::fromStdString(bytes);
    qsizetype checksum = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        // Lives until the round ends, so freeing this tree falls outside all three timed
        // stretches.
        const Json parsed = Json::parse(bytes);
        parseMs.push_back(t.nsecsElapsed() / 1e6);
        checksum += qsizetype(parsed["data"].size());

        t.restart();
        // Parsed afresh because this figure covers both steps, and the tree is then handed over by
        // move.
        Json again = Json::parse(bytes);
        const auto page = kp::Paged<kp::Course>::from(std::move(again), &kp::Course::fromJson);
        readMs.push_back(t.nsecsElapsed() / 1e6);
        checksum += page.items.size();

        // Qt's own parser on the same bytes: the yardstick a Qt client knows.
        t.restart();
        const QJsonDocument document = QJsonDocument::fromJson(qtBytes);
        qtMs.push_back(t.nsecsElapsed() / 1e6);
        // Checked after the clock was read. A failed parse gives an empty array, which never
        // equals count, as that is at least 1.
        if (document.object().value(QStringLiteral("data")).toArray().size() != count)
            return 1;
    }
    // Each round adds the page's size twice, once per Json stretch: 15 rounds of 5,000 courses
    // must give 150,000.
    if (checksum != qsizetype(2) * rounds * count) {
        out << "unexpected item count\n";
        return 1;
    }
    const double parse = median(parseMs);
    const double read = median(readMs);
    const double qt = median(qtMs);
    out << "catalogue page: " << count << " courses, " << bytes.size() / 1024 << " KiB, median of " << rounds << " rounds\n";
    out << QStringLiteral("  parse only (ordered_json):        %1 ms\n").arg(parse, 0, 'f', 2);
    out << QStringLiteral("  parse + read into Course records: %1 ms\n").arg(read, 0, 'f', 2);
    out << QStringLiteral("  ratio (read / parse):             %1\n").arg(read / parse, 0, 'f', 2);
    out << QStringLiteral("  QJsonDocument::fromJson:          %1 ms\n").arg(qt, 0, 'f', 2);
    out << QStringLiteral("  ratio (parse / QJsonDocument):    %1\n").arg(parse / qt, 0, 'f', 2);
    out << QStringLiteral("  ratio (read / QJsonDocument):     %1\n").arg(read / qt, 0, 'f', 2);
    // The difference of two medians, spread over the courses: 30 ms against 20 ms for 5,000
    // courses is 2.00 us each. Noise can push it below zero when the two are close.
    out << QStringLiteral("  reading alone per course:         %1 us\n").arg((read - parse) * 1000.0 / count, 0, 'f', 2);
    return 0;
}
