#pragma once
// What the protected PDF viewer (ProtectedPdfViewer.qml) holds: it downloads
// the lesson's PDF into the private temporary folder, has the runner count
// its pages and render them one at a time at the view's width, and deletes
// the file when the viewer closes. The file never outlives the viewer: a
// close during the download cancels it, a close while the runner counts
// deletes the file as soon as the count is back.
#include "core/network/api_client.h"
#include "core/pdf/pdf_pages.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace kp {

class AuthService;

// PdfProtection.inApp for QML: whether a PDF lesson opens in the app's own
// viewer rather than in the learner's PDF application. It does when the
// academy protects its PDFs, and while no configuration says otherwise.
class PdfProtection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool inApp READ inApp NOTIFY changed)
public:
    explicit PdfProtection(QObject *parent = nullptr);
    bool inApp() const;
    static bool inApp(const AuthService *auth);

signals:
    void changed();

private:
    QPointer<AuthService> m_auth;
};

class PdfViewerState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Fixed for the viewer's life: the document's address (absolute or on
    // the academy) and the first part of its temporary file's name.
    Q_PROPERTY(QString address MEMBER m_address NOTIFY inputsChanged)
    Q_PROPERTY(QString cacheKey MEMBER m_cacheKey NOTIFY inputsChanged)
    // The app view's logical width and its pixel ratio: pages are rendered
    // at their product, kept between 720 and 2160.
    Q_PROPERTY(double viewWidth MEMBER m_viewWidth NOTIFY viewChanged)
    Q_PROPERTY(double pixelRatio MEMBER m_pixelRatio NOTIFY viewChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    // The failure's text; empty while none.
    Q_PROPERTY(QString error READ errorText NOTIFY stateChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY stateChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // Bumped whenever a page arrives or leaves the cache.
    Q_PROPERTY(int pagesVersion READ pagesVersion NOTIFY pagesChanged)
public:
    static constexpr std::chrono::seconds kReceiveTimeout{300};

    explicit PdfViewerState(QObject *parent = nullptr);
    ~PdfViewerState() override;

    void classBegin() override {}
    void componentComplete() override;

    bool isLoading() const { return m_loading; }
    QString errorText() const { return m_error; }
    int pageCount() const { return m_pageCount; }
    int currentIndex() const { return m_current; }
    int pagesVersion() const { return m_version; }
    // The file being downloaded or read; empty while none.
    QString currentFile() const { return m_file; }
    const PdfPageCache &cache() const { return *m_cache; }
    int renderWidth() const;

    // Downloads and counts again under a new file name ("Try again").
    Q_INVOKABLE void open();
    // A page or either button: `index` becomes the current page, and it and
    // the next one are rendered when not held yet.
    Q_INVOKABLE void turnTo(int index);
    // Renders `page` unless it is held, already asked for or out of range.
    Q_INVOKABLE void render(int page);
    Q_INVOKABLE bool hasPage(int page) const;
    // The image address of a held page; empty when not held.
    Q_INVOKABLE QString pageSource(int page) const;
    // Cancels the download, tells the runner, deletes the file. Later
    // answers change nothing.
    Q_INVOKABLE void close();
    bool isClosed() const { return m_closed; }

    // A fresh name in `folder` for a document under `cacheKey`.
    static QString temporaryName(const QString &folder, const QString &cacheKey);

signals:
    void inputsChanged();
    void viewChanged();
    void stateChanged();
    void currentIndexChanged();
    void pagesChanged();

private:
    QCoro::Task<> openDocument();
    QCoro::Task<> renderPage(QString file, int page, int width);
    void setLoading(bool loading, const QString &error);
    void forgetFile();

    QString m_address;
    QString m_cacheKey;
    double m_viewWidth = 0;
    double m_pixelRatio = 1;
    bool m_loading = true;
    bool m_closed = false;
    QString m_error;
    int m_pageCount = 0;
    int m_current = 0;
    int m_version = 0;
    QString m_file;
    QSet<int> m_inFlight;
    QHash<int, int> m_stamps; // the version each held page arrived in
    CancelToken m_cancel;
    std::shared_ptr<PdfPageCache> m_cache;
    QString m_document; // the image provider's name for the cache
};

} // namespace kp
