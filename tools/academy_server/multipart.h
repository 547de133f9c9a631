#pragma once
// Reads a multipart/form-data body into its parts.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace kp::academy {

struct MultipartPart {
    QString name;
    std::optional<QString> filename; // set for file parts
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray content;
};

// The boundary from a Content-Type header value; empty when there is none.
QByteArray multipartBoundary(const QByteArray &contentType);
// Empty when the body is not a well-formed multipart body.
QList<MultipartPart> parseMultipart(const QByteArray &body, const QByteArray &boundary);

} // namespace kp::academy
