#pragma once
// The rendered pages of open PDF documents, as images, and the image provider
// that shows them: "image://pdfpages/<document>/<page>/<version>".
// A document keeps only the pages around the one shown, within a budget of
// bytes (a 50-page handout at 2160 px would otherwise hold every page for as
// long as it is open); turning back further renders a page again. The image
// held is the one the screen shows, so a page shown costs nothing twice.
#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QQuickImageProvider>
#include <QString>

#include <memory>

namespace kp {

class PdfPageCache {
public:
    // Pages kept on either side of the current one.
    static constexpr int kRadius = 2;
    // What the pages held may take together (3 bytes a pixel): the five
    // around the shown one at 1080 px, three at 1440. The current page and
    // the one that just arrived are kept whatever they take, as at 2160 px.
    static constexpr qint64 kBudgetBytes = qint64(32) << 20;

    bool contains(int page) const;
    // The page; null when it is not held.
    QImage image(int page) const;
    // Holds `page`, then drops the pages farthest from `current` (behind it
    // first, at equal distance) until the rest fit the budget.
    void insert(int page, QImage image, int current);
    // Drops every page further than kRadius from `current`, then the
    // farthest until the rest fit the budget.
    void keepAround(int current);
    void clear();
    QList<int> pages() const;
    qint64 totalBytes() const;

private:
    void fit(int current, int keep); // with m_lock held
    mutable QMutex m_lock;           // the provider reads from the image loader's thread
    QMap<int, QImage> m_pages;
};

namespace pdfpages {

inline constexpr const char *kProviderId = "pdfpages";

// Documents are known to the provider while they are registered.
QString add(std::shared_ptr<PdfPageCache> cache);
void remove(const QString &document);
// The provider's address of a page.
QString source(const QString &document, int page, int version);

class ImageProvider : public QQuickImageProvider {
public:
    ImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

// A rendered page's PNG (at `offset` in `bytes`) as an image. The runner's
// PNG (8-bit RGB, each row unfiltered in a stored block of its own, rows on
// 4-byte boundaries and evenly spaced) is shown where its rows are, sharing
// `bytes`; one whose rows are not so placed is copied row by row; any other
// is decoded. Null when it is none of these.
QImage pageImage(const QByteArray &bytes, qsizetype offset = 0);

// Adds the provider to `engine` once.
void install(QQmlEngine *engine);

} // namespace pdfpages

} // namespace kp
