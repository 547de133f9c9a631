#pragma once
// PDF files the tests make themselves: a plain document of numbered pages
// (QPdfWriter), a password-locked copy of one (qpdf) and a broken file.
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace kp::test {

// `pages` A6 pages, each with its number in large type.
inline bool writePdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A6));
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 40, QFont::Bold));
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.drawText(QRectF(0, 0, 297, 420), Qt::AlignCenter, QString::number(i + 1));
    }
    return painter.end();
}

// A copy of `source` that opens only with a password; false without qpdf.
inline bool writeLockedPdf(const QString &source, const QString &path)
{
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    return !qpdf.isEmpty()
           && QProcess::execute(qpdf,
                                {QStringLiteral("--encrypt"), QStringLiteral("user-pw"), QStringLiteral("owner-pw"),
                                 QStringLiteral("256"), QStringLiteral("--"), source, path})
                  == 0;
}

// A PDF header and nothing a reader can use.
inline bool writeBrokenPdf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4\nthis is not a document\n") > 0;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace kp::test
