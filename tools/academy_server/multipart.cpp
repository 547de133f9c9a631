/*
 * Splits a multipart body at its boundary by searching the bytes. multipartBoundary() takes the
 * boundary from the Content-Type value, and parseMultipart() walks from delimiter to delimiter,
 * reading the headers and content of each part; both use parameter() to pick one value out of a
 * header. A body that breaks off or has the wrong bytes after a delimiter gives an empty list, not
 * the parts read so far.
 */
#include "academy_server/multipart.h"

namespace kp::academy {

namespace {

// A parameter of a header value such as  form-data; name="a"; filename="b".
std::optional<QByteArray> parameter(const QByteArray &value, const QByteArray &name)
{
    qsizetype i = 0;
    while (i < value.size()) {
        qsizetype semi = value.indexOf(';', i);
        // Respect quotes: a ';' inside a quoted value does not end it.
        qsizetype q = value.indexOf('"', i);
        // In form-data; name="a;b"; the second round starts at 10, finds the quote at 16 before
        // the ';' at 18, and so looks for the end after the closing quote at 20. The piece is then
        // name="a;b".
        if (q >= 0 && (semi < 0 || q < semi)) {
            qsizetype close = value.indexOf('"', q + 1);
            while (close > 0 && value.at(close - 1) == '\\')
                close = value.indexOf('"', close + 1);
            semi = close < 0 ? -1 : value.indexOf(';', close);
        }
        const QByteArray piece = value.mid(i, semi < 0 ? -1 : semi - i).trimmed();
        const qsizetype eq = piece.indexOf('=');
        if (eq > 0 && piece.left(eq).trimmed().toLower() == name) {
            QByteArray v = piece.mid(eq + 1).trimmed();
            if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
                v = v.mid(1, v.size() - 2);
            return v;
        }
        if (semi < 0)
            break;
        i = semi + 1;
    }
    return std::nullopt;
}

} // namespace

QByteArray multipartBoundary(const QByteArray &contentType)
{
    // Lower case serves only this test; the boundary itself is case-sensitive and is read from the
    // original value.
    if (!contentType.toLower().startsWith("multipart/"))
        return {};
    return parameter(contentType, "boundary").value_or(QByteArray());
}

QList<MultipartPart> parseMultipart(const QByteArray &body, const QByteArray &boundary)
{
    QList<MultipartPart> parts;
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return parts;
    // At the start of each round pos is just past a delimiter; bytes before the first delimiter
    // are skipped.
    pos += delimiter.size();
    while (true) {
        if (body.mid(pos, 2) == "--")
            return parts; // closing delimiter
        if (body.mid(pos, 2) != "\r\n")
            return {};
        pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            return {};
        MultipartPart part;
        for (const QByteArray &line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray clean = line.trimmed();
            const qsizetype colon = clean.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = clean.left(colon).trimmed();
            const QByteArray value = clean.mid(colon + 1).trimmed();
            part.headers.append(qMakePair(name, value));
            if (name.toLower() == "content-disposition") {
                part.name = QString::fromUtf8(parameter(value, "name").value_or(QByteArray()));
                if (const auto file = parameter(value, "filename"))
                    part.filename = QString::fromUtf8(*file);
            } else if (name.toLower() == "content-type") {
                part.contentType = value;
            }
        }
        const qsizetype contentStart = headerEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so it is kept out of the
        // content, and the 2 added to pos below steps over it.
        const qsizetype next = body.indexOf("\r\n" + delimiter, contentStart);
        if (next < 0)
            return {};
        part.content = body.mid(contentStart, next - contentStart);
        parts.append(part);
        pos = next + 2 + delimiter.size();
    }
}

} // namespace kp::academy
