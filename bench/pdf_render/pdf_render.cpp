// Renders one PDF page through the "com.brevant.lms/pdf" channel (messenger,
// codec, worker thread, PNG) and with pdftoppm at the same widths, and
// prints both with their ratio.
//   bench_pdf_render [file.pdf [page [runs]]]   default: a generated page, 0, 5
#include "embedder/engine.h"
#include "embedder/method_channel.h"
#include "runner/device_channel.h"
#include "runner/pdf_channel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

// A page like a lesson handout: headings, paragraphs, a table and a chart.
bool writeFixture(const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter p(&writer);
    QFont title("DejaVu Sans", 20, QFont::Bold);
    QFont body("DejaVu Sans", 10);
    p.setFont(title);
    p.drawText(QPointF(40, 60), "Chapter 3: Cash flow statements");
    p.setFont(body);
    for (int i = 0; i < 28; ++i)
        p.drawText(QRectF(40, 80 + i * 14, 520, 14),
                   QString("Line %1: operating activities, investing activities and financing activities "
                           "reconcile net income to cash.").arg(i + 1));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c) {
            const QRectF cell(40 + c * 130, 500 + r * 20, 130, 20);
            p.drawRect(cell);
            p.drawText(cell.adjusted(4, 0, 0, 0), Qt::AlignVCenter, QString::number((r + 1) * (c + 3) * 1250.75, 'f', 2));
        }
    for (int i = 0; i < 12; ++i)
        p.fillRect(QRectF(60 + i * 40, 800 - i * 7, 28, i * 7 + 10), QColor::fromHsv(i * 30, 180, 200));
    return p.end();
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    QString pdf = args.size() > 1 ? args.at(1) : dir.filePath("handout.pdf");
    const int page = args.size() > 2 ? args.at(2).toInt() : 0;
    const int runs = args.size() > 3 ? std::max(1, args.at(3).toInt()) : 5;
    if (args.size() <= 1 && !writeFixture(pdf)) {
        std::fprintf(stderr, "cannot write the fixture PDF\n");
        return 1;
    }
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) {
        std::fprintf(stderr, "pdftoppm not found (poppler-utils)\n");
        return 1;
    }

    kp::Engine engine;
    kp::runner::RegisterDesktopChannels(&engine);
    kp::MethodChannel channel(engine.messenger(), QString::fromLatin1(kp::runner::kPdfChannelName));

    auto channelRender = [&](int width) -> std::optional<double> {
        QElapsedTimer t;
        t.start();
        std::optional<kp::MethodReply> reply;
        QEventLoop loop;
        channel.invokeMethod("renderPage",
                             kp::EncodableValue(kp::EncodableMap{{"path", pdf}, {"page", page}, {"width", width}}),
                             [&](const kp::MethodReply &r) {
                                 reply = r;
                                 loop.quit();
                             });
        loop.exec();
        if (!reply || !reply->value.isBytes())
            return std::nullopt;
        return double(t.nsecsElapsed()) / 1e6;
    };
    auto popplerRender = [&](int width) -> std::optional<double> {
        QElapsedTimer t;
        t.start();
        const int code = QProcess::execute(pdftoppm, {"-png", "-f", QString::number(page + 1), "-l", QString::number(page + 1),
                                                      "-scale-to-x", QString::number(width), "-scale-to-y", "-1",
                                                      "-singlefile", pdf, dir.filePath("poppler")});
        if (code != 0)
            return std::nullopt;
        return double(t.nsecsElapsed()) / 1e6;
    };

    std::printf("renderPage of page %d of %s, %d runs each (median ms)\n", page, qPrintable(pdf), runs);
    std::printf("%8s %14s %14s %8s\n", "width", "channel", "pdftoppm", "ratio");
    for (const int width : {720, 1080, 2160}) {
        std::vector<double> a, b;
        channelRender(width);
        popplerRender(width);
        for (int i = 0; i < runs; ++i) {
            const auto x = channelRender(width);
            const auto y = popplerRender(width);
            if (!x || !y) {
                std::fprintf(stderr, "rendering failed at width %d\n", width);
                return 1;
            }
            a.push_back(*x);
            b.push_back(*y);
        }
        std::printf("%8d %14.1f %14.1f %8.2f\n", width, median(a), median(b), median(a) / median(b));
    }
    std::printf("ratio = channel / pdftoppm; pdftoppm includes its process start.\n");
    return 0;
}
