#pragma once
// The base of every screen controller.
//
// The router creates one per opened route through the route's binding and
// drives its steps: onInit when it is created (the route's arguments are
// readable then), onReady once its screen is shown, onClose when the route
// leaves the stack; it is deleted afterwards. Observable values are
// Q_PROPERTYs with NOTIFY signals.
//
// A permanent controller (the shell's home, explore and my-learning tabs) is
// owned by whoever made it and registered it; a binding may hand it to a route
// and the router then neither closes nor deletes it. Such a controller shown
// inside another route's screen names that route's controller as its host, so
// it counts as current whenever the host does.
//
// Asynchronous work: start it with launch(task) and await through
// kp::guard(this, ...) (framework/lifetime.h); failures that reach the root
// land in onFailure. An action (a button's request) runs through runAction, a
// screen's load step through runLoad: both keep their flag and message right
// on every path and stop without touching the controller once it is gone.
#include "framework/export.h"
#include "framework/lifetime.h"
#include "framework/load_state.h"
#include "framework/route.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace kp {

class Router;

// What a failure is shown as. The framework knows no server errors: the layer
// that defines them registers a describer at start-up (one per kind of error),
// which answers the text for the failures it knows and nullopt for the rest.
enum class ErrorUse {
    Action, // a toast after a button's request
    Load,   // the error view of a screen's load
};
using ErrorDescriber = std::function<std::optional<QString>(const std::exception &failure, ErrorUse use)>;
KP_FRAMEWORK_EXPORT void addErrorDescriber(ErrorDescriber describer);
// The first registered describer's text, else the generic "Something went
// wrong" (translated).
KP_FRAMEWORK_EXPORT QString describeError(const std::exception &failure, ErrorUse use);
// Whether a registered describer knows the failure (an expected refusal, not a
// fault worth a warning).
KP_FRAMEWORK_EXPORT bool isDescribedError(const std::exception &failure);
// describeError, logging a failure no describer knows as a fault of `source`.
KP_FRAMEWORK_EXPORT QString describeFailure(const std::exception &failure, ErrorUse use, const char *source);
KP_FRAMEWORK_EXPORT QString describeFailure(std::exception_ptr failure, ErrorUse use, const char *source);

// How runAction or runLoad words a failure, instead of its own way: the
// describers' wording to ask for (a refusal's first error for an action, its
// message for a load) and the text of a fault no describer knows (empty: the
// generic "Something went wrong"). Such a fault is logged and shown with that
// text; a load given a wording no longer passes it on to the launch root. A
// quiet action shows nothing at all: a request nobody waits on (a poll, a
// next page, a report) keeps what shows, and only a fault is logged.
struct ErrorWording {
    ErrorUse use = ErrorUse::Action;
    QString fault;
    bool quiet = false;

    static ErrorWording quietly() { return ErrorWording{ErrorUse::Action, QString(), true}; }
};

// What the router asks before it removes a route holding unsaved work (see
// Controller::leaveQuestion): a dialog of these translated texts, with
// "Stay" and "Leave".
struct LeaveQuestion {
    QString title;
    QString text;
    bool operator==(const LeaveQuestion &) const = default;
};

namespace detail {

// The exception type a failure handler takes: its call operator's parameter.
template <typename F> struct HandlerArgument : HandlerArgument<decltype(&F::operator())> {};
template <typename C, typename R, typename A> struct HandlerArgument<R (C::*)(A) const> {
    using type = std::remove_cvref_t<A>;
};
template <typename C, typename R, typename A> struct HandlerArgument<R (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};

struct NoHandler {};

// A wording with a handler for the failures of the handler's type.
template <typename OnError> struct WordedHandler {
    ErrorWording wording;
    OnError handler;
};
template <typename T> struct IsWordedHandler : std::false_type {};
template <typename OnError> struct IsWordedHandler<WordedHandler<OnError>> : std::true_type {};

// What runAction hands back: whether it succeeded, or the body's value.
template <typename T> struct ActionResult {
    using type = std::optional<T>;
};
template <> struct ActionResult<void> {
    using type = bool;
};

} // namespace detail

class KP_FRAMEWORK_EXPORT Controller : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a route's binding")
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)
    Q_PROPERTY(bool currentRoute READ isCurrentRoute NOTIFY currentRouteChanged)
public:
    explicit Controller(QObject *parent = nullptr);
    ~Controller() override;

    // The route this controller was created for (invalid for a permanent one
    // that was never opened as a route's own).
    const Route &route() const { return m_route; }
    QVariant arguments() const { return m_route.arguments; }
    QVariantMap parameters() const { return m_route.parameters; }
    QString parameter(const QString &key, const QString &fallback = {}) const
    {
        return m_route.parameter(key, fallback);
    }

    bool isInitialized() const { return m_initialized; }
    bool isReady() const { return m_ready; }
    bool isClosed() const { return m_closed; }

    bool isPermanent() const { return m_permanent; }
    void setPermanent(bool permanent) { m_permanent = permanent; }

    Controller *host() const { return m_host; }
    void setHost(Controller *host);

    // The router of this controller's route, else the registered one.
    Router *router() const;
    // Whether what this controller asks for on screen (navigation, a toast, a
    // dialog) belongs to what the user sees now.
    bool isCurrentRoute() const;
    // The router while this controller's route is the current one, else null:
    // a late reply navigates only from the screen the user still sees.
    //     if (auto *r = routerIfCurrent()) r->clearAndOpen("/shell");
    Router *routerIfCurrent() const { return isCurrentRoute() ? router() : nullptr; }

    // The steps. Each runs its hook at most once, in order; a closed
    // controller runs none. The router calls them for its own controllers;
    // whoever makes a permanent controller calls initialize() itself.
    void initialize();
    void markReady();
    void close();

    // Unsaved work: what the router asks before this controller's route
    // leaves the stack, or none when leaving loses nothing. None while the
    // controller leaves on its own (leaveOnPurpose).
    std::optional<LeaveQuestion> unsavedWork() const;
    // A part of the screen (a composer, a sheet) holds typed text, or no
    // longer does; while any part does, the route asks before it is left.
    Q_INVOKABLE void holdDraft(const QString &part, bool held);
    bool holdsDraft() const { return !m_drafts.isEmpty(); }

    // Called by the root of launch(); runs onFailure, never throws.
    void handleFailure(const std::exception &failure) noexcept;

    template <typename T> void launch(QCoro::Task<T> task) { kp::launch(this, std::move(task)); }

    // A toast that is dropped unless this controller's route is current.
    void showToast(const QString &text, bool isError = false);

    // The default message of a failed action: a red toast with the described
    // text (a server refusal's first error, else "Something went wrong").
    // Failures nobody describes are logged as faults.
    void showActionError(const std::exception &failure);

signals:
    void readyChanged();
    void closedChanged();
    void currentRouteChanged();

protected:
    // The one setter idiom: stores `value` and emits `changed` when it
    // differs; answers whether it did.
    template <typename T, typename C> bool setIfChanged(T &field, const T &value, void (C::*changed)())
    {
        if (field == value)
            return false;
        field = value;
        emit(static_cast<C *>(this)->*changed)();
        return true;
    }

    template <typename C> Flag flag(bool &value, void (C::*changed)())
    {
        auto *self = static_cast<C *>(this);
        return Flag{&value, [self, changed] { emit(self->*changed)(); }};
    }
    template <typename C> ErrorText errorField(std::optional<QString> &value, void (C::*changed)())
    {
        auto *self = static_cast<C *>(this);
        return ErrorText{&value, [self, changed] { emit(self->*changed)(); }};
    }

    // An action: sets `busy`, runs `body()` (a callable returning a task that
    // awaits through kp::guard(this, ...); a coroutine lambda may capture, it
    // lives until the task ends), clears `busy` on every path, and shows a failure with
    // showActionError. An `onError` taking one exception type (a server
    // refusal, say) replaces that for failures of its type; it may call
    // showActionError itself. An ErrorWording in its place words the toast
    // (or keeps it quiet); given with a handler as well, the handler takes
    // the failures of its type and the wording the rest (a quiet poll that
    // reads a refusal's Retry-After). Answers whether the body succeeded (its value
    // when it has one). Once the controller is gone (closed or deleted)
    // while the body waits, nothing more runs and Abandoned ends the awaiting
    // coroutine too; a body that closes the controller itself on success
    // still hands back its result, the flag left alone.
    // With a ticket (of a Generation the controller holds): once a newer
    // request has taken a ticket, this one's reply is dropped, failure
    // included; the flag is left to the newer one, and the answer is "not
    // done". The body awaits through guard(this, ticket, ...) so it stores
    // nothing stale.
    // Name the lambdas, and an ErrorWording, on a line before the co_await:
    // g++ 12 destroys such a temporary written inside a co_await expression
    // twice (a wording's text is then freed twice).
    //     auto save = [this]() -> QCoro::Task<> { ... };
    //     if (!co_await runAction(flag(m_saving, &C::savingChanged), std::move(save)))
    //         co_return;
    template <typename Body> auto runAction(Flag busy, Body body)
    {
        return actionRun(std::move(busy), std::nullopt, std::move(body), detail::NoHandler{});
    }
    template <typename Body, typename OnError> auto runAction(Flag busy, Body body, OnError onError)
    {
        return actionRun(std::move(busy), std::nullopt, std::move(body), std::move(onError));
    }
    template <typename Body, typename OnError>
    auto runAction(Flag busy, Body body, ErrorWording wording, OnError onError)
    {
        return actionRun(std::move(busy), std::nullopt, std::move(body),
                         detail::WordedHandler<OnError>{std::move(wording), std::move(onError)});
    }
    template <typename Body> auto runAction(Flag busy, Generation::Ticket ticket, Body body)
    {
        return actionRun(std::move(busy), ticket, std::move(body), detail::NoHandler{});
    }
    template <typename Body, typename OnError>
    auto runAction(Flag busy, Generation::Ticket ticket, Body body, OnError onError)
    {
        return actionRun(std::move(busy), ticket, std::move(body), std::move(onError));
    }

    // A screen's load step: clears the error, sets the loading flag, runs
    // `body()` (it stores the result) through the lifetime guard, turns a
    // failure into the error text (the described one, else "Something went
    // wrong", or as `wording` says), clears the flag. A fault no describer
    // knows (a malformed reply) goes on to the launch root after that, which
    // logs it and reports it, unless a `wording` was given. A body that
    // awaits through guard(this, ticket, ...) ends the load with Abandoned
    // once its ticket is superseded, touching nothing: the newer load sets
    // the flag and the text. With the ticket handed over as well, such a
    // load just answers false, and a reply (or failure) that lands after the
    // ticket was superseded is dropped the same way. Answers whether the
    // body succeeded.
    template <typename Body> QCoro::Task<bool> runLoad(LoadState &state, Body body)
    {
        return loadRun(state.loadingFlag(), state.errorField(), std::nullopt, std::move(body), std::nullopt);
    }
    template <typename Body> QCoro::Task<bool> runLoad(LoadState &state, Body body, ErrorWording wording)
    {
        return loadRun(state.loadingFlag(), state.errorField(), std::nullopt, std::move(body), std::move(wording));
    }
    template <typename Body> QCoro::Task<bool> runLoad(LoadState &state, Generation::Ticket ticket, Body body)
    {
        return loadRun(state.loadingFlag(), state.errorField(), ticket, std::move(body), std::nullopt);
    }
    template <typename Body>
    QCoro::Task<bool> runLoad(LoadState &state, Generation::Ticket ticket, Body body, ErrorWording wording)
    {
        return loadRun(state.loadingFlag(), state.errorField(), ticket, std::move(body), std::move(wording));
    }
    // The same over a flag and an error text of the controller's own.
    template <typename Body> QCoro::Task<bool> runLoad(Flag loading, ErrorText error, Body body)
    {
        return loadRun(std::move(loading), std::move(error), std::nullopt, std::move(body), std::nullopt);
    }
    template <typename Body> QCoro::Task<bool> runLoad(Flag loading, ErrorText error, Body body, ErrorWording wording)
    {
        return loadRun(std::move(loading), std::move(error), std::nullopt, std::move(body), std::move(wording));
    }

    // The question for unsaved work of this controller's own (answers not
    // submitted, a form being paid). Default: a question while a part of
    // the screen holds a draft.
    virtual std::optional<LeaveQuestion> leaveQuestion() const;
    // Runs `navigate` (this controller's own way off the screen, once its
    // work was handed over) without the router asking about it.
    template <typename F> void leaveOnPurpose(F navigate)
    {
        const bool before = m_leavingOnPurpose;
        m_leavingOnPurpose = true;
        navigate();
        m_leavingOnPurpose = before;
    }

    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}
    // A failure that reached the root of a launched task (after its own flags
    // were cleared). Default: a red "Something went wrong" toast.
    virtual void onFailure(const std::exception &failure);

private:
    friend class Router;
    // The coroutine behind the runLoad overloads.
    template <typename Body> QCoro::Task<bool> loadRun(Flag loading, ErrorText error,
                                                       std::optional<Generation::Ticket> ticket, Body body,
                                                       std::optional<ErrorWording> wording)
    {
        error.set(std::nullopt);
        loading.set(true);
        std::exception_ptr failure;
        try {
            co_await kp::guard(this, body());
        } catch (const Abandoned &abandoned) {
            if (ticket && abandoned.reason == Abandoned::Superseded && isAlive(this))
                co_return false;
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!isAlive(this))
            throw Abandoned{};
        if (ticket && !ticket->isCurrent())
            co_return false; // the newer load owns the flag and the text
        const bool chosen = wording.has_value();
        if (failure)
            error.set(wording ? describeWith(failure, *wording, metaObject()->className())
                              : describeFailureQuietly(failure));
        loading.set(false);
        if (failure && !chosen && !isDescribed(failure))
            std::rethrow_exception(failure);
        co_return !failure;
    }

    // The coroutine behind the runAction overloads; NoHandler stands in for
    // a missing onError.
    template <typename Body, typename OnError>
    auto actionRun(Flag busy, std::optional<Generation::Ticket> ticket, Body body, OnError onError)
        -> QCoro::Task<typename detail::ActionResult<typename decltype(body())::value_type>::type>
    {
        using T = typename decltype(body())::value_type;
        using Result = typename detail::ActionResult<T>::type;
        const QPointer<Controller> self(this);
        busy.set(true);
        std::exception_ptr failure;
        Result result{};
        try {
            // The body guards its own awaits; it may close this controller
            // itself when it is done (leaving the screen after a save).
            if constexpr (std::is_void_v<T>) {
                co_await body();
                result = true;
            } else {
                result.emplace(co_await body());
            }
        } catch (const Abandoned &abandoned) {
            if (ticket && abandoned.reason == Abandoned::Superseded && self && !self->isClosed())
                co_return Result{};
            throw; // the controller is gone: touch nothing
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || (failure && self->isClosed()))
            throw Abandoned{};
        if (ticket && !ticket->isCurrent())
            co_return Result{}; // a newer request owns the flag and what shows
        if (self->isClosed())
            co_return result; // done, and the route has left: nothing to reset
        busy.set(false);
        if (failure)
            handleActionFailure(failure, onError);
        co_return result;
    }
    template <typename OnError> void handleActionFailure(std::exception_ptr failure, OnError &onError)
    {
        if constexpr (std::is_same_v<OnError, ErrorWording>) {
            const QString text = describeWith(failure, onError, metaObject()->className());
            if (!onError.quiet)
                showToast(text, true);
            return;
        } else if constexpr (detail::IsWordedHandler<OnError>::value) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception &e) {
                using E = typename detail::HandlerArgument<decltype(onError.handler)>::type;
                if (const auto *expected = dynamic_cast<const E *>(&e)) {
                    onError.handler(*expected);
                    return;
                }
            } catch (...) {
            }
            handleActionFailure(failure, onError.wording);
        } else {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception &e) {
                if constexpr (!std::is_same_v<OnError, detail::NoHandler>) {
                    using E = typename detail::HandlerArgument<OnError>::type;
                    if (const auto *expected = dynamic_cast<const E *>(&e)) {
                        onError(*expected);
                        return;
                    }
                }
                showActionError(e);
            } catch (...) {
                showToast(describeFailure(std::current_exception(), ErrorUse::Action, metaObject()->className()), true);
            }
        }
    }
    // The text `wording` gives a failure; a fault no describer knows is
    // logged as one of `source`.
    static QString describeWith(std::exception_ptr failure, const ErrorWording &wording, const char *source);
    static QString describeFailureQuietly(std::exception_ptr failure);
    static bool isDescribed(std::exception_ptr failure);

    void attach(Router *router, const Route &route);
    void emitCurrentRouteChanged() { emit currentRouteChanged(); }

    Route m_route;
    QPointer<Router> m_router;
    QPointer<Controller> m_host;
    bool m_initialized = false;
    bool m_ready = false;
    bool m_closed = false;
    bool m_permanent = false;
    bool m_leavingOnPurpose = false;
    QSet<QString> m_drafts;
};

} // namespace kp
