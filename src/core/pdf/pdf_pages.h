#pragma once
// The rendered pages of open PDF documents, as PNG bytes, and the image
// provider that shows them: "image://pdfpages/<document>/<page>/<version>".
// A document keeps only the pages around the one shown (a 50-page handout
// at 2160 px would otherwise hold every page for as long as it is open);
// turning back further renders a page again.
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

    bool contains(int page) const;
    QByteArray bytes(int page) const;
    void insert(int page, QByteArray png);
    // Drops every page further than kRadius from `current`.
    void keepAround(int current);
    void clear();
    QList<int> pages() const;
    qint64 totalBytes() const;

    // The page decoded; null when it is not held or does not decode.
    QImage image(int page) const;

private:
    mutable QMutex m_lock; // the provider reads from the image loader's thread
    QMap<int, QByteArray> m_pages;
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

// Adds the provider to `engine` once.
void install(QQmlEngine *engine);

} // namespace pdfpages

} // namespace kp
