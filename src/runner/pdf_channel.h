#pragma once
// The "com.brevant.lms/pdf" channel: page count and one page as PNG.
// Documents are rendered on a worker thread, so a slow page never holds up
// the window; the last one stays open there for the next call until its file
// changes or "closeDocument" names it. Waiting calls are taken
// newest first, and "closeDocument" {"path"} answers a gone viewer's waiting
// calls with nothing instead of rendering them (its reply: how many).
#include "embedder/method_channel.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QPdfDocument;
class QThreadPool;

namespace kp {
class Engine;
}

namespace kp::runner {

inline constexpr const char *kPdfChannelName = "com.brevant.lms/pdf";
inline constexpr int kDefaultRenderWidth = 1080;

void RegisterPdfChannel(kp::Engine *engine);
// The one worker thread that opens and renders documents.
QThreadPool *PdfRenderPool();
// Drops calls still queued and waits for the one in progress; called
// before the engine goes away so no reply races its messenger.
void StopPdfRendering();
// Calls waiting for the worker.
int PendingPdfCalls();
// Answers the waiting calls for `path` with nothing; gives how many.
int DropPdfCalls(const QString &path);
void HandlePdfCall(const kp::MethodCall &call, kp::MethodResult result);
// The channel's handler as the runner installs it: as HandlePdfCall, but a
// page's reply is written around its PNG and not copied on its way.
void HandlePdfMessage(const QByteArray &message, kp::BinaryReply reply);

std::optional<QString> StringArgument(const kp::MethodCall &call, std::string_view key);
std::int32_t IntArgument(const kp::MethodCall &call, std::string_view key, std::int32_t fallback);

// Null when the file is missing, unreadable, not a PDF or needs a password.
std::unique_ptr<QPdfDocument> OpenPdfDocument(const QString &path);
int PdfPageCount(const QString &path);
// Empty when there is no image (bad document, page out of range, failure);
// else the PNG after `prefix` bytes left for the caller.
QByteArray RenderPagePng(const QString &path, int page, int width, qsizetype prefix = 0);

} // namespace kp::runner
