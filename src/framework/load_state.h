#pragma once
// What a screen's load shows: the loading flag and the error text, each with
// its NOTIFY signal. Controller::runLoad takes it whole; the controller keeps
// its own QML-facing names (loading, error) and forwards the signals:
//
//     LoadState m_load{LoadState::FirstLoadOnly};
//     ...
//     m_load.forward(this, &C::loadingChanged, &C::errorChanged);
//
// FirstLoadOnly is the common screen: the loading view shows until the first
// load ends; a retry or a refresh keeps what shows while it runs.
#include "framework/export.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace kp {

// A bool property a helper flips: the member and a call that emits its NOTIFY
// signal. Empty (no member) for an action without a flag.
struct Flag {
    bool *value = nullptr;
    std::function<void()> changed;

    // Emits only on a change; nothing for an empty flag.
    void set(bool on) const
    {
        if (!value || *value == on)
            return;
        *value = on;
        changed();
    }
};

// The text a load's error view shows, with its NOTIFY signal.
struct ErrorText {
    std::optional<QString> *value = nullptr;
    std::function<void()> changed;

    void set(std::optional<QString> text) const
    {
        if (!value || *value == text)
            return;
        *value = std::move(text);
        changed();
    }
};

class KP_FRAMEWORK_EXPORT LoadState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("each belongs to its controller")
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // Empty when there is none.
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
public:
    enum Mode {
        EveryLoad,     // every load raises the flag; false at creation
        FirstLoadOnly, // true at creation, never raised again once it dropped
    };

    explicit LoadState(Mode mode = EveryLoad, QObject *parent = nullptr);

    Mode mode() const { return m_mode; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }

    void setLoading(bool loading);
    void setError(std::optional<QString> error);

    // The flag a load raises and clears: empty once a FirstLoadOnly state's
    // first load has ended.
    Flag loadingFlag();
    ErrorText errorField();

    // The owner's own signals follow this state's.
    template <typename C> void forward(C *owner, void (C::*loadingChanged)(), void (C::*errorChanged)())
    {
        connect(this, &LoadState::loadingChanged, owner, loadingChanged);
        connect(this, &LoadState::errorChanged, owner, errorChanged);
    }

signals:
    void loadingChanged();
    void errorChanged();

private:
    Mode m_mode;
    bool m_loading;
    std::optional<QString> m_error;
};

} // namespace kp
