// Renders one PDF page through the "com.brevant.lms/pdf" channel as the app
// asks for it (PdfRenderer: messenger, codec, worker thread, PNG, the page as
// the app gets it), with QtPdf's own render (on an open document and opening
// it first) and with pdftoppm at the same widths, and prints the ratios, for
// a lesson page and for a page of text alone; then the peak memory of one
// 8,000-px page and how soon the newest of 50 calls sent at once comes back.
// Last, the viewer's path over a 50-page handout: PdfRenderer over the
// channel, the bounded page cache, the page as the view takes it, page after page at 720,
// 1080 and 2160 px beside QtPdf's render of the same pages.
//   bench_pdf_render [file.pdf [page [runs]]]   default: a generated page, 0, 5
#include "core/pdf/pdf_pages.h"
#include "core/pdf/pdf_renderer.h"
#include "embedder/engine.h"
#include "embedder/method_channel.h"
#include "runner/device_channel.h"
#include "runner/pdf_channel.h"
#include "runner/png_writer.h"

#include <QBuffer>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>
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
                           "reconcile net income to cash.")
                       .arg(i + 1));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c) {
            const QRectF cell(40 + c * 130, 500 + r * 20, 130, 20);
            p.drawRect(cell);
            p.drawText(cell.adjusted(4, 0, 0, 0), Qt::AlignVCenter,
                       QString::number((r + 1) * (c + 3) * 1250.75, 'f', 2));
        }
    for (int i = 0; i < 12; ++i)
        p.fillRect(QRectF(60 + i * 40, 800 - i * 7, 28, i * 7 + 10), QColor::fromHsv(i * 30, 180, 200));
    return p.end();
}
// A page of text alone, as in a reading: the case where QtPdf's render is
// cheapest beside what the channel adds.
bool writeTextPage(const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter p(&writer);
    p.setFont(QFont("DejaVu Sans", 9));
    for (int i = 0; i < 62; ++i)
        p.drawText(
            QRectF(40, 40 + i * 12.5, 520, 12.5),
            i % 3 == 2
                ? QString("تُسجَّل المصروفات المدفوعة مقدماً أصلاً ثم تُحمَّل على الفترات التي تستفيد منها %1").arg(i + 1)
                : QString("%1. Accrued expenses are recognised when incurred, not when paid; the "
                          "matching principle ties them to the revenue they earn.")
                      .arg(i + 1));
    return p.end();
}

// A field of /proc/self/status in bytes ("VmHWM:", "VmRSS:"); -1 when unknown.
qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Resident-set peak of this process (VmHWM), in bytes; -1 when unknown.
qint64 peakResident()
{
    return statusBytes("VmHWM:");
}

// The handout of the viewer's run: `pages` pages of the lesson page above.
bool writeHandout(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter p(&writer);
    p.setFont(QFont("DejaVu Sans", 10));
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        p.setFont(QFont("DejaVu Sans", 20, QFont::Bold));
        p.drawText(QPointF(40, 60), QString("Chapter %1: costing").arg(page + 1));
        p.setFont(QFont("DejaVu Sans", 10));
        for (int i = 0; i < 40; ++i)
            p.drawText(QRectF(40, 80 + i * 14, 520, 14),
                       QString("%1.%2 materials, labour and applied overhead on the job cost sheet; "
                               "المواد والأجور والتكاليف المحمّلة")
                           .arg(page + 1)
                           .arg(i + 1));
        for (int i = 0; i < 12; ++i)
            p.fillRect(QRectF(60 + i * 40, 800 - ((i + page) % 12) * 7, 28, ((i + page) % 12) * 7 + 10),
                       QColor::fromHsv(i * 30, 180, 200));
    }
    return p.end();
}

template <typename T> T wait(QCoro::Task<T> task)
{
    std::optional<T> value;
    QEventLoop loop;
    auto done = [&](QCoro::Task<T> t) -> QCoro::Task<> {
        value.emplace(co_await std::move(t));
        loop.quit();
    };
    auto running = done(std::move(task));
    if (!value)
        loop.exec();
    return std::move(*value);
}

// Resets the peak to what is resident now and gives that.
qint64 resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
        return -1;
    refs.close();
    return peakResident();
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

    // The call as the viewer makes it, until the page is in the app's hands.
    auto channelRender = [&](const QString &file, int at, int width) -> std::optional<double> {
        QElapsedTimer t;
        t.start();
        const auto answer = wait(kp::PdfRenderer::renderPage(file, at, width));
        if (!answer)
            return std::nullopt;
        return double(t.nsecsElapsed()) / 1e6;
    };
    auto popplerRender = [&](const QString &file, int at, int width) -> std::optional<double> {
        QElapsedTimer t;
        t.start();
        const int code = QProcess::execute(
            pdftoppm, {"-png", "-f", QString::number(at + 1), "-l", QString::number(at + 1), "-scale-to-x",
                       QString::number(width), "-scale-to-y", "-1", "-singlefile", file, dir.filePath("poppler")});
        if (code != 0)
            return std::nullopt;
        return double(t.nsecsElapsed()) / 1e6;
    };
    auto qtPdfRender = [&](QPdfDocument &open, int at, int width) -> std::optional<double> {
        const QSizeF points = open.pagePointSize(at);
        const QSize size(width, qRound(width * points.height() / points.width()));
        QElapsedTimer t;
        t.start();
        const QImage image = open.render(at, size);
        if (image.isNull())
            return std::nullopt;
        return double(t.nsecsElapsed()) / 1e6;
    };
    // QtPdf opening the file for the page, as a call without an open document would.
    auto qtPdfOpenRender = [&](const QString &file, int at, int width) -> std::optional<double> {
        QElapsedTimer t;
        t.start();
        QPdfDocument fresh;
        if (fresh.load(file) != QPdfDocument::Error::None)
            return std::nullopt;
        const QSizeF points = fresh.pagePointSize(at);
        const QImage image = fresh.render(at, QSize(width, qRound(width * points.height() / points.width())));
        if (image.isNull())
            return std::nullopt;
        return double(t.nsecsElapsed()) / 1e6;
    };

    QPdfDocument document;
    if (document.load(pdf) != QPdfDocument::Error::None) {
        std::fprintf(stderr, "QtPdf cannot open %s\n", qPrintable(pdf));
        return 1;
    }
    const QString textPdf = dir.filePath("text.pdf");
    QPdfDocument textDocument;
    if (!writeTextPage(textPdf) || textDocument.load(textPdf) != QPdfDocument::Error::None) {
        std::fprintf(stderr, "cannot write the text page\n");
        return 1;
    }

    std::printf("renderPage through the channel, %d runs each (median ms)\n", runs);
    std::printf("%-10s %6s %10s %13s %9s %12s %9s %10s %11s\n", "page", "width", "channel", "QtPdf render", "/ render",
                "open+render", "/ o+r", "pdftoppm", "/ pdftoppm");
    double oneAt1080 = 0;
    struct Case {
        const char *name;
        QString file;
        QPdfDocument *open;
        int page;
    };
    for (const Case &c : {Case{"lesson", pdf, &document, page}, Case{"text", textPdf, &textDocument, 0}}) {
        for (const int width : {720, 1080, 2160}) {
            std::vector<double> a, r, o, b;
            channelRender(c.file, c.page, width);
            qtPdfRender(*c.open, c.page, width);
            qtPdfOpenRender(c.file, c.page, width);
            popplerRender(c.file, c.page, width);
            for (int i = 0; i < runs; ++i) {
                const auto x = channelRender(c.file, c.page, width);
                const auto q = qtPdfRender(*c.open, c.page, width);
                const auto f = qtPdfOpenRender(c.file, c.page, width);
                const auto y = popplerRender(c.file, c.page, width);
                if (!x || !q || !f || !y) {
                    std::fprintf(stderr, "rendering failed at width %d\n", width);
                    return 1;
                }
                a.push_back(*x);
                r.push_back(*q);
                o.push_back(*f);
                b.push_back(*y);
            }
            if (width == 1080 && c.open == &document)
                oneAt1080 = median(a);
            std::printf("%-10s %6d %10.1f %13.1f %9.2f %12.1f %9.2f %10.1f %11.2f\n", c.name, width, median(a),
                        median(r), median(a) / median(r), median(o), median(a) / median(o), median(b),
                        median(a) / median(b));
        }
    }
    std::printf("lesson: page %d of %s; text: a page of text alone.\n"
                "channel: PdfRenderer::renderPage, the whole call (messenger, worker, render, PNG, reply, the\n"
                "page as the app gets it); QtPdf render: the page alone on an open document; open+render: QtPdf\n"
                "opening the file and rendering the page; pdftoppm includes its process start.\n",
                page, qPrintable(pdf));

    // Where the channel's time goes at 1080 px: QImage::save against our encoder on the same image.
    {
        const QSizeF points = document.pagePointSize(page);
        // The page painted on white, and as QtPdf gives it (straight ARGB32,
        // transparent paper) for the encoder to lay on white as the channel does.
        const QImage rendered = document.render(page, QSize(1080, qRound(1080 * points.height() / points.width())));
        QImage sheet(rendered.size(), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter(&sheet).drawImage(0, 0, rendered);
        std::vector<double> qt, fast, fromRender;
        qsizetype qtBytes = 0, fastBytes = 0;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            sheet.save(&buffer, "PNG");
            qt.push_back(double(t.nsecsElapsed()) / 1e6);
            qtBytes = png.size();
            // The encoder uses its image up, as the channel hands it over:
            // each run gets its own copy, made before the clock starts.
            QImage sheetCopy = sheet.copy();
            QImage renderedCopy = rendered.copy();
            t.restart();
            fastBytes = kp::runner::EncodePngFast(std::move(sheetCopy)).size();
            fast.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            (void)kp::runner::EncodePngFast(std::move(renderedCopy));
            fromRender.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf("PNG of the 1080-px page: QImage::save %.1f ms (%lld bytes), fast encoder %.1f ms (%lld bytes);\n"
                    "  fast encoder on QtPdf's own image, laid on white as the channel does: %.1f ms\n",
                    median(qt), static_cast<long long>(qtBytes), median(fast), static_cast<long long>(fastBytes),
                    median(fromRender));
    }

    // Peak memory of one large page, over what the process held before it.
    {
        const int width = 8000;
        const QSizeF points = document.pagePointSize(page);
        const double pixels = double(width) * qRound(width * points.height() / points.width());
        const qint64 before = resetPeak();
        const auto ms = channelRender(pdf, page, width);
        const qint64 peak = peakResident();
        if (!ms || before < 0 || peak < 0) {
            std::fprintf(stderr, "cannot measure the %d-px page\n", width);
        } else {
            std::printf("one %d-px page: %.1f ms, peak %.1f MB over the start, %.2f bytes per output pixel\n", width,
                        *ms, double(peak - before) / 1e6, double(peak - before) / pixels);
        }
    }

    // A burst: 50 calls at once; how long until the newest is answered.
    {
        constexpr int kBurst = 50;
        QElapsedTimer t;
        t.start();
        double newest = -1;
        int answered = 0;
        QEventLoop loop;
        for (int i = 0; i < kBurst; ++i)
            channel.invokeMethod("renderPage",
                                 kp::EncodableValue(kp::EncodableMap{{"path", pdf}, {"page", page}, {"width", 1080}}),
                                 [&, i](const kp::MethodReply &) {
                                     if (i == kBurst - 1)
                                         newest = double(t.nsecsElapsed()) / 1e6;
                                     if (++answered == kBurst)
                                         loop.quit();
                                 });
        loop.exec();
        std::printf(
            "%d calls at once at 1080 px: the newest answered after %.1f ms (%.2f x one page), all after %.1f ms\n",
            kBurst, newest, oneAt1080 > 0 ? newest / oneAt1080 : 0.0, double(t.nsecsElapsed()) / 1e6);
    }

    // The viewer's path: a 50-page handout turned from the first page to
    // the last, each page through PdfRenderer, kept in the bounded cache and
    // taken from it as the view does; beside it QtPdf renders the same page
    // of an open document.
    {
        constexpr int kHandoutPages = 50;
        const QString handout = dir.filePath("handout50.pdf");
        if (!writeHandout(handout, kHandoutPages)) {
            std::fprintf(stderr, "cannot write the 50-page handout\n");
            return 1;
        }
        QElapsedTimer t;
        t.start();
        const int count = wait(kp::PdfRenderer::pageCount(handout));
        const double channelOpen = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        QPdfDocument open;
        if (open.load(handout) != QPdfDocument::Error::None || open.pageCount() != kHandoutPages
            || count != kHandoutPages) {
            std::fprintf(stderr, "the handout does not open (%d pages through the channel)\n", count);
            return 1;
        }
        const double qtOpen = double(t.nsecsElapsed()) / 1e6;
        std::printf("\nthe viewer's path over a %d-page handout: open (page count) %.1f ms through the channel, "
                    "%.1f ms QtPdf's load\n",
                    kHandoutPages, channelOpen, qtOpen);
        std::printf("%8s %10s %14s %14s %9s %14s %14s %14s %12s\n", "width", "1st page", "viewer median",
                    "QtPdf median", "ratio", "RSS at p1 MB", "RSS at p10 MB", "RSS at p50 MB", "peak MB");
        for (const int width : {720, 1080, 2160}) {
            kp::PdfPageCache cache;
            std::vector<double> viewer, qtPdf;
            double first = 0;
            qint64 rssAt10 = -1;
            const qint64 rssAtStart = resetPeak();
            for (int p = 0; p < kHandoutPages; ++p) {
                t.restart();
                const std::optional<QImage> image = wait(kp::PdfRenderer::renderPage(handout, p, width));
                if (!image) {
                    std::fprintf(stderr, "page %d did not render at %d px\n", p, width);
                    return 1;
                }
                cache.keepAround(p);
                cache.insert(p, *image, p);
                const QImage shown = cache.image(p);
                if (shown.width() != width) {
                    std::fprintf(stderr, "page %d decoded at %d px, not %d\n", p, shown.width(), width);
                    return 1;
                }
                const double ms = double(t.nsecsElapsed()) / 1e6;
                if (p == 0)
                    first = ms;
                else
                    viewer.push_back(ms);

                const QSizeF points = open.pagePointSize(p);
                t.restart();
                const QImage direct = open.render(p, QSize(width, qRound(width * points.height() / points.width())));
                if (direct.isNull())
                    return 1;
                qtPdf.push_back(double(t.nsecsElapsed()) / 1e6);
                if (p == 9)
                    rssAt10 = statusBytes("VmRSS:");
            }
            const qint64 rssAt50 = statusBytes("VmRSS:");
            std::printf("%8d %10.1f %14.1f %14.1f %9.2f %14.1f %14.1f %14.1f %12.1f\n", width, first, median(viewer),
                        median(qtPdf), median(viewer) / median(qtPdf), double(rssAtStart) / 1e6, double(rssAt10) / 1e6,
                        double(rssAt50) / 1e6, double(peakResident()) / 1e6);
        }
        std::printf(
            "viewer: PdfRenderer over the channel, the page cache and the page as the view takes it (pages "
            "after the first); QtPdf: the page alone on an open document; RSS at p1: before the first page; peak: "
            "resident set after the 50 pages.\n");
    }
    return 0;
}
