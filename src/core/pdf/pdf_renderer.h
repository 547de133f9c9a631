#pragma once
// The app's side of the runner's "com.brevant.lms/pdf" channel: the page
// count of a PDF file and one page of it as an image, rendered by the
// runner. Each gives 0 or none when the call fails in any way (no engine,
// no handler, an error reply, an answer of the wrong kind).
#include <QCoroTask>
#include <QImage>
#include <QString>

#include <optional>

namespace kp {

class PdfRenderer {
public:
    static constexpr const char *kName = "com.brevant.lms/pdf";
    // The width a page is asked for: the view's width in physical pixels,
    // kept between these.
    static constexpr int kMinWidth = 720;
    static constexpr int kMaxWidth = 2160;

    static QCoro::Task<int> pageCount(QString path);
    // `page` from 0; `width` in physical pixels. The image shares the
    // reply's bytes where it can (pdfpages::pageImage).
    static QCoro::Task<std::optional<QImage>> renderPage(QString path, int page, int width);
    // Tells the runner the document's viewer has gone, so the pages it still
    // waits for are dropped unrendered; gives how many were.
    static QCoro::Task<int> closeDocument(QString path);

    // round(logical width × pixel ratio), kept between kMinWidth and kMaxWidth.
    static int renderWidth(double logicalWidth, double pixelRatio);
};

} // namespace kp
