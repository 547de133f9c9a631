// Writes the demo academy's PDF handout: 50 A4 pages of a costing course,
// each with an English and an Arabic part, a table and a chart.
//   demo_handout OUT.pdf
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <cstdio>

namespace {

// Used twice: as the loop bound in main and as the total in the footer's "n / 50", so the two stay
// in step.
constexpr int kPages = 50;

// English first, Arabic second. page() picks a row with index % 5, so the 5 there has to follow
// the number of rows here.
const char *const kTopics[][2] = {
    {"Job order costing", "تكاليف الأوامر"},
    {"Materials requisitions", "أذونات صرف المواد"},
    {"Direct labour and time tickets", "الأجور المباشرة وبطاقات الوقت"},
    {"Applying overhead", "تحميل التكاليف غير المباشرة"},
    {"Closing the job cost sheet", "إقفال بطاقة تكاليف الأمر"},
};

// Draws one page on the painter's current page; main starts the page beforehand. Positions are in
// units of 1/72 inch, because main sets the writer to 72 dpi.
void page(QPainter &p, int index)
{
    // The topics repeat in turn: index 7 gives 7 % 5 = 2, "Direct labour and time tickets".
    const auto &topic = kTopics[index % 5];
    const QRectF area(56, 56, 483, 730);
    QTextOption rtl(Qt::AlignRight | Qt::AlignTop);
    rtl.setTextDirection(Qt::RightToLeft);
    rtl.setWrapMode(QTextOption::WordWrap);
    QTextOption ltr(Qt::AlignLeft | Qt::AlignTop);
    ltr.setWrapMode(QTextOption::WordWrap);

    p.setPen(QColor(0x1f, 0x3a, 0x5f));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 18, QFont::Bold));
    p.drawText(QRectF(area.left(), area.top(), area.width(), 30), QString::fromLatin1(topic[0]), ltr);
    p.drawText(QRectF(area.left(), area.top() + 30, area.width(), 30), QString::fromUtf8(topic[1]), rtl);
    p.setPen(Qt::black);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    // The first page is order 4100 and the last 4149. The 150 % stated here is the 1.5 used in the
    // table's figures below.
    p.drawText(QRectF(area.left(), area.top() + 76, area.width(), 90),
               QStringLiteral("Order %1 of the furniture workshop: materials are charged from requisitions, labour "
                              "from time tickets, and overhead at the predetermined rate of 150 % of direct labour. "
                              "The job cost sheet collects all three until the order is delivered.")
                   .arg(4100 + index),
               ltr);
    p.drawText(QRectF(area.left(), area.top() + 170, area.width(), 90),
               QStringLiteral("الأمر %1 في ورشة الأثاث: تُحمّل المواد من أذونات الصرف، والأجور من بطاقات الوقت، "
                              "والتكاليف غير المباشرة بالمعدل المحدد مسبقًا وهو 150٪ من الأجور المباشرة. "
                              "تجمع بطاقة تكاليف الأمر العناصر الثلاثة حتى تسليم الطلبية.")
                   .arg(4100 + index),
               rtl);

    // The job cost sheet: three elements and their total.
    const char *const rows[][2] = {{"Direct materials", "المواد المباشرة"},
                                   {"Direct labour", "الأجور المباشرة"},
                                   {"Applied overhead", "التكاليف غير المباشرة المحمّلة"},
                                   {"Total job cost", "إجمالي تكلفة الأمر"}};
    const double materials = 1200 + 37.5 * index;
    const double labour = 800 + 12.25 * index;
    // The total is written as materials + labour * 2.5, that is labour once plus overhead at 1.5
    // times labour. For index 10: 1575.00 + 922.50 + 1383.75 = 3881.25. A new overhead rate has to
    // change both factors and the two paragraphs above.
    const double values[] = {materials, labour, labour * 1.5, materials + labour * 2.5};
    for (int r = 0; r < 4; ++r) {
        const QRectF row(area.left(), area.top() + 290 + r * 26, area.width(), 26);
        p.setPen(QColor(0xb0, 0xb8, 0xc4));
        p.drawRect(row);
        p.setPen(Qt::black);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10, r == 3 ? QFont::Bold : QFont::Normal));
        p.drawText(row.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(rows[r][0]));
        p.drawText(row.adjusted(0, 0, -8, 0), Qt::AlignVCenter | Qt::AlignRight, QString::fromUtf8(rows[r][1]));
        p.drawText(row, Qt::AlignCenter, QString::number(values[r], 'f', 2));
    }

    // Cost per month of the order, as bars.
    for (int i = 0; i < 12; ++i) {
        // Repeatable sample heights between 20 and 109: for index 10 and bar 5, (70 + 65) % 90 =
        // 45, so 65. The tallest bar stays below the table, which ends 394 under the area's top,
        // while the bar starts at 451.
        const double h = 20 + ((index * 7 + i * 13) % 90);
        p.fillRect(QRectF(area.left() + 20 + i * 38, area.top() + 560 - h, 26, h),
                   QColor::fromHsv((i * 27) % 360, 150, 200));
    }
    p.setPen(Qt::black);
    p.drawLine(QPointF(area.left() + 10, area.top() + 560), QPointF(area.right() - 10, area.top() + 560));

    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    p.drawText(QRectF(area.left(), area.bottom() - 20, area.width(), 20), Qt::AlignCenter,
               QStringLiteral("%1 / %2").arg(index + 1).arg(kPages));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Counted after QGuiApplication is built, since Qt takes its own options, such as -platform,
    // out of argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_handout OUT.pdf\n");
        return 2;
    }
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    // Resolution and page size are set before the painter begins, so the first page already has
    // them.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setTitle(QStringLiteral("Job order costing"));
    QPainter painter(&writer);
    for (int i = 0; i < kPages; ++i) {
        // The painter opens the first page itself; a newPage() for index 0 would leave a blank
        // sheet in front.
        if (i > 0)
            writer.newPage();
        page(painter, i);
    }
    // end() returns false when the painter never became active, for example because the output
    // could not be opened, and that becomes exit code 1.
    return painter.end() ? 0 : 1;
}
