// The viewer's page cache: the pages around the shown one, within a budget
// of bytes, the farthest dropped first and the shown one never.
#include "core/pdf/pdf_pages.h"

#include <QtTest>

using kp::PdfPageCache;

namespace {
// A page of about `share` of the budget (never drawn on, so never touched).
QImage pageOf(double share)
{
    const int width = 1000;
    const int height = int(double(PdfPageCache::kBudgetBytes) * share / width) + 1;
    return QImage(width, height, QImage::Format_Grayscale8);
}
} // namespace

class TestPdfPages : public QObject {
    Q_OBJECT
private slots:
    void theBudgetDropsTheFarthestFirst_data()
    {
        QTest::addColumn<double>("share");     // of the budget, each page
        QTest::addColumn<QList<int>>("pages"); // arriving in turn while page 3 is shown
        QTest::addColumn<QList<int>>("held");  // then
        QTest::addColumn<int>("turnTo");
        QTest::addColumn<QList<int>>("after"); // held after the turn
        QTest::newRow("small pages: the radius alone")
            << 0.01 << QList<int>{0, 1, 2, 3, 4, 5, 6} << QList<int>{0, 1, 2, 3, 4, 5, 6} << 3
            << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("a quarter each: three fit, the one behind goes first")
            << 0.26 << QList<int>{2, 3, 4, 5} << QList<int>{3, 4, 5} << 4 << QList<int>{3, 4, 5};
        QTest::newRow("a third each: the farthest goes, then the one behind")
            << 0.34 << QList<int>{1, 2, 3, 4} << QList<int>{3, 4} << 4 << QList<int>{3, 4};
        QTest::newRow("a page that just arrived stays beside the shown one")
            << 0.34 << QList<int>{3, 4, 5} << QList<int>{3, 5} << 6 << QList<int>{5};
        QTest::newRow("pages over the budget: the shown one stays")
            << 1.5 << QList<int>{2, 3, 4} << QList<int>{3, 4} << 4 << QList<int>{4};
        QTest::newRow("turning back past the radius drops the pages ahead")
            << 0.26 << QList<int>{3, 4, 5} << QList<int>{3, 4, 5} << 2 << QList<int>{3, 4};
    }
    void theBudgetDropsTheFarthestFirst()
    {
        QFETCH(double, share);
        QFETCH(QList<int>, pages);
        QFETCH(QList<int>, held);
        QFETCH(int, turnTo);
        QFETCH(QList<int>, after);
        PdfPageCache cache;
        for (const int page : pages)
            cache.insert(page, pageOf(share), 3);
        QCOMPARE(cache.pages(), held);
        cache.keepAround(turnTo);
        QCOMPARE(cache.pages(), after);
        QVERIFY(!cache.image(after.front()).isNull());
        qint64 total = 0;
        for (const int page : after)
            total += cache.image(page).sizeInBytes();
        QCOMPARE(cache.totalBytes(), total);
    }
};

QTEST_MAIN(TestPdfPages)
#include "tst_pdf_pages.moc"
