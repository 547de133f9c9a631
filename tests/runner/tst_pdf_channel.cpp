// The PDF channel through the real messenger and codec, against PDFs the
// test writes itself: argument rules, page selection, widths and failures.
#include "embedder/engine.h"
#include "embedder/method_channel.h"
#include "runner/device_channel.h"
#include "runner/pdf_channel.h"
#include "runner/png_writer.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <optional>

using kp::EncodableMap;
using kp::EncodableValue;
using kp::MethodReply;

// QTest keeps data-table cells as metatypes, so without this addColumn and QFETCH could not carry
// channel arguments. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(kp::EncodableValue)

namespace {
// Page sizes in points; each page has a black square at a position of its own.
const QSizeF kPages[] = {{200, 100}, {200, 100}, {100, 200}};

// Centres lie at x = 20, 45 and 70 for pages 0, 1 and 2. The squares are 20 wide, so they cover 10
// to 30, 35 to 55 and 60 to 80: none overlaps another, and all fit the narrowest page of 100
// points.
QPointF markerCentre(int page)
{
    return {20.0 + 25.0 * page, 20.0};
}

bool writeFixture(const QString &path)
{
    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point, so the drawing uses the same units as
    // kPages.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The first page takes the size in force when the painter begins, so this comes before the
    // QPainter.
    writer.setPageSize(QPageSize(kPages[0], QPageSize::Point));
    QPainter painter(&writer);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // A new size applies from the next page on, so it is set before newPage(). In the
            // other order page 2 would keep the wide shape.
            writer.setPageSize(QPageSize(kPages[i], QPageSize::Point));
            writer.newPage();
        }
        const QPointF c = markerCentre(i);
        painter.fillRect(QRectF(c.x() - 10, c.y() - 10, 20, 20), Qt::black);
    }
    // end() completes the PDF, and its result tells the caller whether that worked.
    return painter.end();
}

// Sends one call and waits up to 20 seconds for its reply. An empty optional means that no reply
// came, which is different from a reply holding a null value; callers check the two separately.
std::optional<MethodReply> call(kp::Engine &engine, const std::string &method, const EncodableValue &args)
{
    kp::MethodChannel channel(engine.messenger(), QString::fromLatin1(kp::runner::kPdfChannelName));
    std::optional<MethodReply> got;
    channel.invokeMethod(method, args, [&](const MethodReply &r) { got = r; });
    // qWaitFor keeps the event loop turning, so a reply that reaches this thread as an event can
    // be delivered while the test waits.
    if (!QTest::qWaitFor([&] { return got.has_value(); }, 20000))
        return std::nullopt;
    return got;
}

// Black and nearly black count as dark: the limit is 64 of 255, so a slight softening of the
// square does not matter.
bool isDark(QRgb c)
{
    return qGray(c) < 64;
}
} // namespace

// The tests share one engine and one set of fixtures, both prepared by initTestCase(). QTest runs
// the slots in declared order and calls a test once for each row of its _data() partner. Most
// tests go through call(); those that need several calls waiting at once use a channel of their
// own and hold the render worker.
class TestPdfChannel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pageCount_data();
    void pageCount();
    void renderPage_data();
    void renderPage();
    void otherMethodsNotImplemented_data();
    void otherMethodsNotImplemented();
    void renderingLeavesTheUiThreadFree();
    void pngHoldsThePageOnWhite_data();
    void pngHoldsThePageOnWhite();
    void encoderLaysAnyImageOnWhite_data();
    void encoderLaysAnyImageOnWhite();
    void aBurstIsAnsweredNewestFirst();
    void aClosedViewersCallsAreDropped();
    void aChangedFileIsReadAfresh();
    void reRegistrationReplaces();

private:
    // Declared before m_engine and so destroyed after it: the folder with the fixtures is removed
    // only when the engine is gone.
    QTemporaryDir m_dir;
    QString m_pdf, m_locked, m_broken, m_truncated;
    kp::Engine m_engine;
};

// Builds the four fixtures, then registers the channels. A failed check here makes QTest skip the
// whole class, so the tests can rely on the files being there.
void TestPdfChannel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_pdf = m_dir.filePath("three.pdf");
    QVERIFY(writeFixture(m_pdf));

    m_locked = m_dir.filePath("locked.pdf");
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    QVERIFY2(!qpdf.isEmpty(), "qpdf is needed to make the password-protected fixture");
    // execute() waits for qpdf and gives its exit code; a program that cannot start gives a
    // negative one. Opening the result takes the user password, which the channel calls never
    // send.
    QCOMPARE(QProcess::execute(qpdf, {"--encrypt", "user-pw", "owner-pw", "256", "--", m_pdf, m_locked}), 0);

    m_broken = m_dir.filePath("broken.pdf");
    QFile broken(m_broken);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The header is a proper one but no objects follow, so looking at the first bytes alone would
    // not be enough to refuse this file.
    broken.write("%PDF-1.4\nthis is not a document\n");
    broken.close();

    QFile whole(m_pdf);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    m_truncated = m_dir.filePath("truncated.pdf");
    QFile cut(m_truncated);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // The first third has the genuine start of a document but lacks its end, where a PDF keeps the
    // cross-reference table and trailer.
    cut.write(bytes.left(bytes.size() / 3));
    cut.close();

    kp::runner::RegisterDesktopChannels(&m_engine);
}

// Paths are filled in by name, since the fixtures exist only at run time.
static EncodableValue withPath(const QString &which, EncodableMap extra = {})
{
    // Entries are appended, so the path comes first and the extras follow in the order given.
    EncodableMap m;
    m.emplace_back("path", EncodableValue(which));
    for (auto &e : extra)
        m.push_back(std::move(e));
    return EncodableValue(std::move(m));
}

// Bad arguments and unreadable files all expect the count 0 in a successful reply, not an error.
void TestPdfChannel::pageCount_data()
{
    QTest::addColumn<QString>("fixture"); // "" = use args as given
    QTest::addColumn<EncodableValue>("args");
    QTest::addColumn<int>("expected");
    QTest::newRow("null arguments") << "" << EncodableValue() << 0;
    QTest::newRow("arguments a list") << "" << EncodableValue(kp::EncodableList{"x"}) << 0;
    QTest::newRow("no path") << "" << EncodableValue(EncodableMap{{"page", 1}}) << 0;
    QTest::newRow("path not text") << "" << EncodableValue(EncodableMap{{"path", 5}}) << 0;
    QTest::newRow("empty path") << "" << EncodableValue(EncodableMap{{"path", ""}}) << 0;
    QTest::newRow("missing file") << "missing" << EncodableValue() << 0;
    QTest::newRow("three pages") << "pdf" << EncodableValue() << 3;
    // pageCount() adds a page out of range and a width that is text; neither may disturb a call
    // that needs only the path.
    QTest::newRow("extra keys ignored") << "pdf+" << EncodableValue() << 3;
    QTest::newRow("password protected") << "locked" << EncodableValue() << 0;
    QTest::newRow("not a pdf") << "broken" << EncodableValue() << 0;
    QTest::newRow("truncated") << "truncated" << EncodableValue() << 0;
}

void TestPdfChannel::pageCount()
{
    QFETCH(QString, fixture);
    QFETCH(EncodableValue, args);
    QFETCH(int, expected);
    // An empty fixture name matches no branch, so the row's own arguments go out unchanged.
    if (fixture == "pdf")
        args = withPath(m_pdf);
    else if (fixture == "pdf+")
        args = withPath(m_pdf, {{"page", 9}, {"width", "wide"}});
    else if (fixture == "locked")
        args = withPath(m_locked);
    else if (fixture == "broken")
        args = withPath(m_broken);
    else if (fixture == "truncated")
        args = withPath(m_truncated);
    else if (fixture == "missing")
        args = withPath(m_dir.filePath("nope.pdf"));
    const auto reply = call(m_engine, "pageCount", args);
    QVERIFY(reply);
    QVERIFY(reply->isSuccess());
    // Checked before the value is read, so a reply of another type fails on this line even in the
    // rows that expect 0.
    QVERIFY(reply->value.isInt32());
    QCOMPARE(reply->value.toInt32(), expected);
}

// Rows with page -1 expect null. The others name the page whose marker must show and the width the
// image must have, which is not always the width asked for.
void TestPdfChannel::renderPage_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<EncodableValue>("extra"); // map entries besides "path"
    QTest::addColumn<int>("page");             // page expected in the image, -1 = null reply
    QTest::addColumn<int>("width");
    const auto m = [](EncodableMap e) { return EncodableValue(std::move(e)); };
    QTest::newRow("null arguments") << "none" << EncodableValue() << -1 << 0;
    QTest::newRow("path not text") << "int-path" << EncodableValue() << -1 << 0;
    QTest::newRow("missing file") << "missing" << m({}) << -1 << 0;
    QTest::newRow("password protected") << "locked" << m({}) << -1 << 0;
    QTest::newRow("not a pdf") << "broken" << m({}) << -1 << 0;
    QTest::newRow("invalid UTF-8 path") << "bad-utf8" << m({}) << -1 << 0;
    // Pages count from 0, so the valid ones here are 0 to 2; this row and the next lie just
    // outside on either side.
    QTest::newRow("page -1") << "pdf" << m({{"page", -1}}) << -1 << 0;
    QTest::newRow("page 3 of 3") << "pdf" << m({{"page", 3}}) << -1 << 0;
    QTest::newRow("defaults") << "pdf" << m({}) << 0 << 1080;
    QTest::newRow("page 2 is the last") << "pdf" << m({{"page", 2}, {"width", 1440}}) << 2 << 1440;
    // Zero and negative widths fall back to the default of 1080, as if no width had been given.
    QTest::newRow("width 0") << "pdf" << m({{"width", 0}}) << 0 << 1080;
    QTest::newRow("width -5") << "pdf" << m({{"width", -5}}) << 0 << 1080;
    // Page 1 is 200 by 100 points, so the height comes to 1 * 100 / 200 = 0.5 and is rounded up to
    // 1: the image still has one pixel.
    QTest::newRow("width 1") << "pdf" << m({{"width", 1}, {"page", 1}}) << 1 << 1;
    // 4294967297 is 2^32 + 1. Its low 32 bits are 1, so page 1 is expected and not a refusal.
    QTest::newRow("page as int64 low bits") << "pdf" << m({{"page", 4294967297LL}}) << 1 << 1080;
    QTest::newRow("width as int64 low bits") << "pdf" << m({{"width", (1LL << 32) + 720}}) << 0 << 720;
    // The text "2" is not turned into a number: the entry counts as absent and page 0 is drawn.
    QTest::newRow("page as text ignored") << "pdf" << m({{"page", "2"}}) << 0 << 1080;
    QTest::newRow("width as double ignored") << "pdf" << m({{"width", 720.0}}) << 0 << 1080;
    QTest::newRow("page 1 width 720") << "pdf" << m({{"page", 1}, {"width", 720}}) << 1 << 720;
}

void TestPdfChannel::renderPage()
{
    QFETCH(QString, fixture);
    QFETCH(EncodableValue, extra);
    QFETCH(int, page);
    QFETCH(int, width);
    // Stays null for the fixture "none", which matches no branch below.
    EncodableValue args;
    const EncodableMap entries = extra.toMap();
    if (fixture == "pdf")
        args = withPath(m_pdf, entries);
    else if (fixture == "locked")
        args = withPath(m_locked, entries);
    else if (fixture == "broken")
        args = withPath(m_broken, entries);
    else if (fixture == "missing")
        args = withPath(m_dir.filePath("nope.pdf"), entries);
    else if (fixture == "int-path")
        args = EncodableValue(EncodableMap{{"path", 1}});
    else if (fixture == "bad-utf8") {
        // The three-page file's name with one byte replaced by an invalid one.
        std::string bad = m_pdf.toStdString();
        // Five from the end is the last letter before ".pdf". The byte 0xff occurs nowhere in
        // valid UTF-8, so the path cannot be decoded as text.
        bad[bad.size() - 5] = char(0xff);
        args = EncodableValue(EncodableMap{{"path", EncodableValue(bad)}});
    }
    const auto reply = call(m_engine, "renderPage", args);
    QVERIFY(reply);
    QVERIFY(reply->isSuccess());
    // A page that cannot be drawn is a successful reply with null, so isSuccess() above holds for
    // these rows too.
    if (page < 0) {
        QVERIFY(reply->value.isNull());
        return;
    }
    QVERIFY(reply->value.isBytes());
    const QByteArray png = reply->value.toByteArray();
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage image = QImage::fromData(png, "PNG");
    QVERIFY(!image.isNull());
    QCOMPARE(image.width(), width);
    const QSizeF pts = kPages[page];
    // The height follows the page's own proportions: page 0 at 1080 gives 1080 * 100 / 200 = 540,
    // and page 2 at 1440 gives 1440 * 200 / 100 = 2880.
    QCOMPARE(image.height(), qRound(width * pts.height() / pts.width()));
    // Tiny images have no room for the markers, and at width 1 the corner sample below would fall
    // at x = -1, outside the image.
    if (width < 100)
        return;
    // Pixels per point: 1080 / 200 = 5.4, which puts the marker of page 0 at pixel 108, 108.
    const double scale = width / pts.width();
    // White paper where nothing is drawn, black at this page's marker only.
    QCOMPARE(image.pixel(image.width() - 2, image.height() - 2), qRgb(255, 255, 255));
    // All three marker positions are sampled, not just the page's own. On page 1 at width 1080
    // they are x = 108, 243 and 378, and only 243 may be dark, so a wrong page cannot pass.
    for (int other = 0; other < 3; ++other) {
        const QPointF c = markerCentre(other) * scale;
        // Keeps pixel() within the image. With these pages the furthest centre, 70 points, is
        // inside even the 100-point page.
        if (c.x() >= image.width())
            continue;
        QCOMPARE(isDark(image.pixel(c.toPoint())), other == page);
    }
}

// Names must match exactly: two of the rows differ from a real method only in the case of a
// letter.
void TestPdfChannel::otherMethodsNotImplemented_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("PageCount") << "PageCount";
    QTest::newRow("renderpage") << "renderpage";
    QTest::newRow("empty") << "";
    QTest::newRow("deviceId on pdf") << "deviceId";
}

void TestPdfChannel::otherMethodsNotImplemented()
{
    QFETCH(QString, method);
    // The path is a good one, so only the method's name can be the reason for the refusal.
    const auto reply = call(m_engine, method.toStdString(), withPath(m_pdf));
    QVERIFY(reply);
    QVERIFY(reply->isNotImplemented());
}

// Calls HandlePdfCall() directly through a messenger of its own, so the test can look at the reply
// at the moment the handler returns. With the worker blocked, an answer at that moment could only
// have been made on the calling thread.
void TestPdfChannel::renderingLeavesTheUiThreadFree()
{
    // Hold the render worker, so the page cannot be done before we look.
    QSemaphore hold;
    QSemaphore started;
    kp::runner::PdfRenderPool()->start([&] {
        started.release();
        hold.acquire();
    });
    // start() only queues the task. Waiting until it runs makes sure the worker is taken before
    // the render is asked for.
    started.acquire();

    const auto &codec = kp::StandardMethodCodec::instance();
    // Begins as true, so the wait below succeeds only after the handler has run and left the reply
    // open.
    bool answeredWhenHandlerReturned = true;
    kp::BinaryMessenger messenger;
    messenger.setMessageHandler("pdf", [&](const QByteArray &message, kp::BinaryReply reply) {
        const auto call = codec.decodeMethodCall(message);
        // On failure QVERIFY leaves only this lambda. The flag then stays true and the wait below
        // fails the test.
        QVERIFY(call);
        kp::runner::HandlePdfCall(*call, kp::MethodResult(reply, &codec));
        answeredWhenHandlerReturned = reply.isAnswered();
    });
    kp::MethodChannel channel(&messenger, "pdf");
    std::optional<MethodReply> got;
    channel.invokeMethod("renderPage", withPath(m_pdf, {{"width", 300}}), [&](const MethodReply &r) { got = r; });
    // The handler returns at once, the UI thread keeps turning, no reply yet.
    QTRY_VERIFY(!answeredWhenHandlerReturned);
    QCoreApplication::processEvents(); // the worker is held: no reply can come
    QVERIFY(!got.has_value());
    // Frees the worker for the waiting render, whose reply arrives while QTRY_VERIFY turns the
    // event loop.
    hold.release();
    QTRY_VERIFY(got.has_value());
    QVERIFY(got->value.isBytes());
}

void TestPdfChannel::reRegistrationReplaces()
{
    // Registering again keeps one working channel.
    kp::runner::RegisterPdfChannel(&m_engine);
    kp::runner::RegisterPdfChannel(&m_engine);
    const auto reply = call(m_engine, "pageCount", withPath(m_pdf));
    QVERIFY(reply && reply->isSuccess());
    QCOMPARE(reply->value.toInt32(), 3);
    // A null engine must leave the earlier registration alone: the same channel still counts three
    // pages.
    kp::runner::RegisterPdfChannel(nullptr);
    QCOMPARE(call(m_engine, "pageCount", withPath(m_pdf))->value.toInt32(), 3);
}

namespace {
// Keeps the one render worker busy until released, so calls pile up.
struct HeldWorker {
    QSemaphore hold;
    QSemaphore started;
    // Returns only when the worker is really blocked, so calls made after construction have to
    // wait.
    HeldWorker()
    {
        kp::runner::PdfRenderPool()->start([this] {
            started.release();
            hold.acquire();
        });
        started.acquire();
    }
    // Leaving the scope frees the worker, also when a failed check returns early; otherwise the
    // pool would stay blocked for the later tests.
    ~HeldWorker() { release(); }
    // May be called more than once: the flag lets only the first call add a permit.
    void release()
    {
        if (!released)
            hold.release();
        released = true;
    }
    bool released = false;
};

// A page with colour, grey, soft edges and holes in the drawing, so that
// every blend of the page onto white is exercised.
bool writeColourFixture(const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(300, 200), QPageSize::Point));
    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(10, 10, 80, 60), QColor(200, 30, 60));
    // Alpha 140 makes the ellipse see-through. It covers part of the rectangle, from 60, 40 to 90,
    // 70, and elsewhere bare paper, so it blends with both.
    p.setBrush(QColor(20, 120, 220, 140));
    p.drawEllipse(QRectF(60, 40, 150, 110));
    p.setPen(QPen(Qt::darkGreen, 3));
    p.drawLine(QPointF(0, 199), QPointF(299, 0));
    // Another font may stand in for this one without harm, since both sides of the comparison
    // render the same file.
    p.setFont(QFont("DejaVu Sans", 14));
    p.drawText(QPointF(20, 180), "Net income 1,250.75");
    return p.end();
}
} // namespace

// What the channel sends decodes to exactly what QtPdf renders, laid on a
// white sheet.
void TestPdfChannel::pngHoldsThePageOnWhite_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("width");
    // 333 * 100 / 200 = 166.5, so this row also checks that both sides round the height the same
    // way, to 167.
    QTest::newRow("squares, narrow") << "three" << 0 << 333;
    QTest::newRow("squares, tall page") << "three" << 2 << 1080;
    QTest::newRow("colour and soft edges") << "colour" << 0 << 1080;
    QTest::newRow("colour, odd width") << "colour" << 0 << 721;
    QTest::newRow("colour at 720") << "colour" << 0 << 720;
    QTest::newRow("colour at 2160") << "colour" << 0 << 2160;
    QTest::newRow("squares, tall page at 2160") << "three" << 2 << 2160;
}

void TestPdfChannel::pngHoldsThePageOnWhite()
{
    QFETCH(QString, fixture);
    QFETCH(int, page);
    QFETCH(int, width);
    QString path = m_pdf;
    if (fixture == "colour") {
        path = m_dir.filePath("colour.pdf");
        // The first colour row writes the file and the later ones reuse it.
        if (!QFile::exists(path))
            QVERIFY(writeColourFixture(path));
    }
    const auto reply = call(m_engine, "renderPage", withPath(path, {{"page", page}, {"width", width}}));
    QVERIFY(reply && reply->value.isBytes());
    // Both images are brought to RGB32, so the comparison is about colours and not about how the
    // PNG stores them.
    const QImage sent = QImage::fromData(reply->value.toByteArray(), "PNG").convertToFormat(QImage::Format_RGB32);

    // The reference is rendered here straight from QtPdf, without the channel, at the same page
    // and size.
    QPdfDocument doc;
    QCOMPARE(doc.load(path), QPdfDocument::Error::None);
    const QSizeF points = doc.pagePointSize(page);
    const QSize size(width, qRound(width * points.height() / points.width()));
    const QImage rendered = doc.render(page, size);
    QImage expected(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the rendered page lets the sheet show through where
    // nothing is drawn, so the white has to be laid first.
    expected.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is compared.
        QPainter painter(&expected);
        painter.drawImage(0, 0, rendered);
    }
    QCOMPARE(sent.size(), expected.size());
    QCOMPARE(sent, expected);
}

// The encoder gives a used-up image's memory back as it goes: every pixel,
// the last rows' too, survives that, and an image the caller still holds is
// left as it was. Rows of any width land whole, after any prefix.
void TestPdfChannel::encoderLaysAnyImageOnWhite_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Number of bytes the encoder puts in front of the PNG; the test skips them before decoding.
    QTest::addColumn<int>("prefix");
    QTest::addColumn<bool>("stillHeld");
    // Straight means that the colours are not multiplied by alpha.
    const int straight = QImage::Format_ARGB32;
    QTest::newRow("straight, one pixel wide") << straight << 1 << 7 << 0 << false;
    QTest::newRow("straight, odd width") << straight << 37 << 7 << 0 << false;
    QTest::newRow("straight, still held") << straight << 37 << 7 << 0 << true;
    QTest::newRow("premultiplied") << int(QImage::Format_ARGB32_Premultiplied) << 20 << 7 << 0 << false;
    QTest::newRow("opaque") << int(QImage::Format_RGB32) << 19 << 7 << 0 << false;
    QTest::newRow("opaque, still held") << int(QImage::Format_RGB32) << 2 << 7 << 0 << true;
    QTest::newRow("other format") << int(QImage::Format_RGB888) << 5 << 7 << 0 << false;
    QTest::newRow("after a reply's head") << straight << 38 << 7 << 7 << false;
    QTest::newRow("after an odd prefix") << straight << 39 << 3 << 1 << false;
    QTest::newRow("wider than one block") << straight << 22000 << 3 << 0 << false;
    // 64 MiB of pixels: large enough for its memory to be given back.
    QTest::newRow("large, given up") << straight << 4096 << 4096 << 7 << false;
    QTest::newRow("large, still held") << straight << 4096 << 4096 << 7 << true;
}

void TestPdfChannel::encoderLaysAnyImageOnWhite()
{
    QFETCH(int, format);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, prefix);
    QFETCH(bool, stillHeld);
    // Every pixel differs from its neighbours and from white, the corner too;
    // alpha runs through 0, soft values and 255.
    QImage image(width, height, QImage::Format_ARGB32);
    // Pixel 0, 0 gets alpha 255 because 0 % 3 is 0, while pixel 1, 0 gets 41. Blue stays below
    // 200, so no pixel's own colour is white and a lost opaque pixel shows up.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgba((x * 37 + y * 11) % 256, (x * 13 + y * 71 + 5) % 256, (x * 29 + y * 3 + 9) % 200,
                                 (x + y) % 3 == 0 ? 255 : (x * 41 + y * 17) % 256));
    // Converted after filling, because the formula above writes straight ARGB values.
    image = image.convertToFormat(QImage::Format(format));
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    // The unnamed painter ends with this statement, so the expected image is finished before it is
    // used.
    QPainter(&expected).drawImage(0, 0, image);
    // copy() duplicates the pixels. A plain assignment would share them, and the encoder would
    // then never be the only holder in the rows that give the image up.
    const QImage before = image.copy();

    // Moving hands over the only reference; passing the image by name leaves the caller holding
    // it. After the move it is not read again, which is why the last check is for held images
    // only.
    const QByteArray png =
        stillHeld ? kp::runner::EncodePngFast(image, prefix) : kp::runner::EncodePngFast(std::move(image), prefix);
    QVERIFY(png.size() > prefix);
    const QImage decoded = QImage::fromData(png.mid(prefix), "PNG").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(decoded.size(), expected.size());
    QCOMPARE(decoded, expected);
    if (stillHeld)
        QCOMPARE(image, before);
}

// Waiting calls are taken newest first: the page a viewer shows now comes
// before the ones it paged past.
void TestPdfChannel::aBurstIsAnsweredNewestFirst()
{
    kp::MethodChannel channel(m_engine.messenger(), QString::fromLatin1(kp::runner::kPdfChannelName));
    std::vector<int> answered;
    {
        HeldWorker worker;
        // The widths 120 to 125 make the six requests differ even where the page repeats.
        for (int i = 0; i < 6; ++i)
            channel.invokeMethod("renderPage", withPath(m_pdf, {{"page", i % 3}, {"width", 120 + i}}),
                                 [&answered, i](const MethodReply &r) {
                                     // Only images are counted, so a call answered with null would
                                     // leave the list short and fail the wait below.
                                     if (r.value.isBytes())
                                         answered.push_back(i);
                                 });
        // All six are with the channel before the worker is let go.
        QTRY_COMPARE(kp::runner::PendingPdfCalls(), 6);
    }
    QTRY_COMPARE(answered.size(), size_t(6));
    QCOMPARE(answered, (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

// A viewer that closed has its waiting calls answered with nothing and not
// rendered; another document's calls go on.
void TestPdfChannel::aClosedViewersCallsAreDropped()
{
    const QString other = m_dir.filePath("other.pdf");
    // copy() does not overwrite, so an existing file is accepted too. The content equals that of
    // m_pdf, so only the path sets the two documents apart.
    QVERIFY(QFile::copy(m_pdf, other) || QFile::exists(other));
    kp::MethodChannel channel(m_engine.messenger(), QString::fromLatin1(kp::runner::kPdfChannelName));
    std::vector<std::string> replies;
    std::optional<MethodReply> closed;
    {
        HeldWorker worker;
        for (int i = 0; i < 3; ++i)
            channel.invokeMethod("renderPage", withPath(m_pdf, {{"page", i}}), [&replies](const MethodReply &r) {
                replies.push_back(r.value.isBytes() ? "closed: image" : "closed: nothing");
            });
        // A waiting count is dropped like the renders and answered with 0.
        channel.invokeMethod("pageCount", withPath(m_pdf), [&replies](const MethodReply &r) {
            replies.push_back("closed: count " + std::to_string(r.value.toInt32()));
        });
        channel.invokeMethod("renderPage", withPath(other, {{"width", 200}}), [&replies](const MethodReply &r) {
            replies.push_back(r.value.isBytes() ? "other: image" : "other: nothing");
        });
        QTRY_COMPARE(kp::runner::PendingPdfCalls(), 5);
        // The close is answered although the worker is held, so it cannot be waiting behind the
        // calls it drops.
        channel.invokeMethod("closeDocument", withPath(m_pdf), [&closed](const MethodReply &r) { closed = r; });
        QTRY_VERIFY(closed.has_value());
        // Answered while the worker is still held: nothing of it was rendered.
        QCOMPARE(replies, (std::vector<std::string>{"closed: nothing", "closed: nothing", "closed: nothing",
                                                    "closed: count 0"}));
    }
    QVERIFY(closed->isSuccess());
    // The reply counts the dropped calls: three renders and one page count make 4, without the
    // call for the other document.
    QCOMPARE(closed->value.toInt32(), 4);
    QTRY_COMPARE(replies.size(), size_t(5));
    QCOMPARE(replies.back(), std::string("other: image"));
}

// The document stays open between calls, but never past a change of its
// file or its viewer's close: each call reads the file as it is now.
void TestPdfChannel::aChangedFileIsReadAfresh()
{
    const QString path = m_dir.filePath("changing.pdf");
    // copy() refuses to replace a file, so any old one goes first.
    QFile::remove(path);
    QVERIFY(QFile::copy(m_pdf, path));
    const auto count = [&] {
        const auto reply = call(m_engine, "pageCount", withPath(path));
        // -1 stands for no reply or a failed one, so it cannot be taken for the 0 of an unreadable
        // file.
        return reply && reply->isSuccess() ? reply->value.toInt32() : -1;
    };
    QCOMPARE(count(), 3);

    {
        // Replaces the three pages with one. The painter is destroyed before the writer, and the
        // scope's end completes the file before it is read again.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QSizeF(300, 300), QPageSize::Point));
        QPainter painter(&writer);
        painter.fillRect(QRectF(0, 0, 50, 50), Qt::black);
    }
    QFile changed(path);
    QVERIFY(changed.open(QIODevice::ReadWrite));
    // Moves the file's time 60 seconds ahead, so it differs from the earlier one even if the clock
    // of the file system is coarse. The file has to be open for this.
    QVERIFY(changed.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    changed.close();
    QCOMPARE(count(), 1);

    const auto closed = call(m_engine, "closeDocument", withPath(path));
    QVERIFY(closed && closed->isSuccess());
    QVERIFY(QFile::remove(path));
    // With the file gone the count is 0; the copy made next at the same path is counted afresh as
    // 3.
    QCOMPARE(count(), 0);
    QVERIFY(QFile::copy(m_pdf, path));
    QCOMPARE(count(), 3);
}

// Creates the application object, which the event loop, painting and fonts need, and then runs the
// slots.
QTEST_MAIN(TestPdfChannel)
#include "tst_pdf_channel.moc"
