#pragma once
// Sharing a text or link. The desktop has no share sheet: the text goes to
// the clipboard, and the caller tells the user it was copied.
#include <QObject>
#include <QString>

namespace kp {
class PluginRegistrar;

class Sharer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // True when the text was handed on.
    virtual bool shareText(const QString &text, const QString &subject = {}) = 0;
    // Whether a shared text lands on the clipboard (the desktop's share), so
    // the caller says it was copied.
    virtual bool copiesToClipboard() const { return false; }
    Q_INVOKABLE bool share(const QString &text) { return shareText(text); }
};

class ClipboardSharer : public Sharer {
    Q_OBJECT
public:
    using Sharer::Sharer;
    bool shareText(const QString &text, const QString &subject = {}) override;
    bool copiesToClipboard() const override { return true; }
};

namespace platform {
void registerShare(PluginRegistrar *registrar);
}
} // namespace kp
