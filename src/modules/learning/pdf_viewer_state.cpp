/*
 * Downloads a document to a temporary file, counts its pages and renders them on demand into a
 * cache that the image provider reads. componentComplete() starts open(), openDocument() ends with
 * the first render, and turnTo() asks for the current page and the next. The work runs in
 * coroutines that may resume after the viewer has closed or gone, so each checks for that before
 * it touches members. m_file names the current document, and m_inFlight keeps a page from being
 * asked for twice.
 */
#include "modules/learning/pdf_viewer_state.h"

#include "core/pdf/pdf_renderer.h"
#include "core/pdf/pdf_temp.h"
#include "framework/lifetime.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "services/auth_service.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace kp {

Q_LOGGING_CATEGORY(lcPdfViewer, "kp.pdf.viewer")

namespace {

// An empty name or a file already gone is no error, so callers need not know how far the download
// came.
void deleteQuietly(const QString &file)
{
    if (!file.isEmpty() && QFile::exists(file))
        QFile::remove(file);
}

} // namespace

PdfProtection::PdfProtection(QObject *parent) : QObject(parent), m_auth(ServiceRegistry::find<AuthService>())
{
    if (m_auth)
        connect(m_auth, &AuthService::configChanged, this, &PdfProtection::changed);
}

bool PdfProtection::inApp() const
{
    return inApp(m_auth);
}

bool PdfProtection::inApp(const AuthService *auth)
{
    return !auth || !auth->config() || auth->config()->protectedPdf();
}

PdfViewerState::PdfViewerState(QObject *parent)
    : QObject(parent), m_cache(std::make_shared<PdfPageCache>()), m_document(pdfpages::add(m_cache))
{}

PdfViewerState::~PdfViewerState()
{
    // close() empties the cache but leaves its name registered with the provider; the name goes
    // only here, with the viewer.
    close();
    pdfpages::remove(m_document);
}

void PdfViewerState::componentComplete()
{
    // Done here and not in the constructor: only now are the address and cache key from QML set,
    // and is the engine known.
    pdfpages::install(qmlEngine(this));
    open();
}

QString PdfViewerState::temporaryName(const QString &folder, const QString &cacheKey)
{
    // Time and a random number make each try's name its own. renderPage() relies on this when it
    // compares file names to spot an answer for an earlier document.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const quint32 draw = QRandomGenerator::global()->generate();
    return QDir(folder).filePath(cacheKey + QLatin1Char('_') + QString::number(qint64(micros)) + QLatin1Char('_')
                                 + QString::number(draw) + QStringLiteral(".pdf"));
}

int PdfViewerState::renderWidth() const
{
    return PdfRenderer::renderWidth(m_viewWidth, m_pixelRatio);
}

void PdfViewerState::setLoading(bool loading, const QString &error)
{
    // Emits only on a change of these two values. pageCount shares the signal, so it must be
    // assigned before the call that announces it.
    if (m_loading == loading && m_error == error)
        return;
    m_loading = loading;
    m_error = error;
    emit stateChanged();
}

void PdfViewerState::forgetFile()
{
    deleteQuietly(m_file);
    m_file.clear();
}

// m_loading is true from construction, so it cannot by itself mean a running try; a file name
// beside it does.
void PdfViewerState::open()
{
    // One try at a time; a closed viewer opens nothing.
    if (m_closed || (m_loading && !m_file.isEmpty()))
        return;
    m_pageCount = 0;
    m_current = 0;
    m_inFlight.clear();
    m_cache->clear();
    setLoading(true, QString());
    emit currentIndexChanged();
    launch(this, openDocument());
}

QCoro::Task<> PdfViewerState::openDocument()
{
    // The viewer may be destroyed during a wait. That is why the file name and the token are also
    // held as locals, usable without it.
    QPointer<PdfViewerState> self(this);
    const QString folder = pdftemp::folder();
    ApiClient *client = ServiceRegistry::find<ApiClient>();
    if (folder.isEmpty() || !client) {
        qCWarning(lcPdfViewer) << "no private folder or no client for the document";
        setLoading(false, kp::tr(QStringLiteral("Could not open this document.")));
        co_return;
    }
    const QString file = temporaryName(folder, m_cacheKey);
    m_file = file;
    const CancelToken cancel = m_cancel;
    DownloadOptions options;
    options.receiveTimeout = kReceiveTimeout;
    options.followRedirects = false;
    options.acceptStatus = [](int status) { return status < 400; };

    int count = 0;
    bool failed = false;
    try {
        co_await client->download(m_address, file, {}, cancel, options);
        pdftemp::makePrivate(file);
        // A viewer closed during the download skips the count and goes straight to the deletion
        // below.
        if (self && !self->m_closed)
            count = co_await PdfRenderer::pageCount(file);
    } catch (const std::exception &e) {
        qCInfo(lcPdfViewer) << "the document did not arrive:" << e.what();
        failed = true;
    }
    // Closed meanwhile: the file goes, nothing on the screen changes.
    if (!self || self->m_closed) {
        deleteQuietly(file);
        co_return;
    }
    // A file in which no page is counted is treated like a failed download.
    if (failed || count < 1) {
        deleteQuietly(file);
        if (m_file == file)
            m_file.clear();
        setLoading(false, kp::tr(QStringLiteral("Could not open this document.")));
        co_return;
    }
    m_pageCount = count;
    // Must come before render(0), which refuses while m_loading is set.
    setLoading(false, QString());
    render(0);
}

bool PdfViewerState::hasPage(int page) const
{
    return m_cache->contains(page);
}

QString PdfViewerState::pageSource(int page) const
{
    // Each page's address changes only when that page is rendered again, so
    // the pages shown are not reloaded whenever another one arrives.
    return m_cache->contains(page) ? pdfpages::source(m_document, page, m_stamps.value(page)) : QString();
}

void PdfViewerState::turnTo(int index)
{
    if (m_closed || m_pageCount < 1 || index < 0 || index >= m_pageCount)
        return;
    if (index != m_current) {
        m_current = index;
        emit currentIndexChanged();
        const qsizetype before = m_cache->pages().size();
        m_cache->keepAround(index);
        // Another number of held pages means some were let go, so QML has to ask again which ones
        // it can show.
        if (m_cache->pages().size() != before) {
            ++m_version;
            emit pagesChanged();
        }
    }
    // Also runs when the index is unchanged, which gives a page that failed another try. On the
    // last page, index + 1 is out of range and render() refuses it.
    render(index);
    render(index + 1);
}

void PdfViewerState::render(int page)
{
    if (m_closed || m_file.isEmpty() || m_loading || page < 0 || page >= m_pageCount || m_cache->contains(page)
        || m_inFlight.contains(page))
        return;
    // Entered before the launch, so a second request during rendering returns early.
    m_inFlight.insert(page);
    launch(this, renderPage(m_file, page, renderWidth()));
}

QCoro::Task<> PdfViewerState::renderPage(QString file, int page, int width)
{
    QPointer<PdfViewerState> self(this);
    const std::optional<QImage> image = co_await PdfRenderer::renderPage(file, page, width);
    if (!self || self->m_closed)
        co_return;
    // Taken out before the checks below; otherwise a page without an image could not be requested
    // again.
    m_inFlight.remove(page);
    // Not kept when another document is open by now, or the reader has
    // paged far away meanwhile; a page without an answer is asked again
    // when it is shown next.
    if (!image || m_file != file || std::abs(page - m_current) > PdfPageCache::kRadius)
        co_return;
    // Held even past the budget; the farthest others go to make room.
    m_cache->insert(page, *image, m_current);
    ++m_version;
    // If page 0 arrives at version 1 and page 1 at version 2, page 0 keeps stamp 1 and with it its
    // address.
    m_stamps.insert(page, m_version);
    emit pagesChanged();
}

void PdfViewerState::close()
{
    if (m_closed)
        return;
    // Set before the cancel, so that a coroutine resumed by it already finds the viewer closed.
    m_closed = true;
    if (!m_cancel.isCancelled())
        m_cancel.cancel();
    // Launched without an owner, since close() also runs from the destructor and the request has
    // to outlive the viewer.
    if (!m_file.isEmpty()) {
        // The runner drops the pages still waiting for this file.
        launch(nullptr, PdfRenderer::closeDocument(m_file));
        forgetFile();
    }
    m_inFlight.clear();
    m_cache->clear();
}

} // namespace kp
