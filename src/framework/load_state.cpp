/*
 * Holds a load's flag and error text, signals only real changes, and lends both out as handles
 * that point into this object.
 */
#include "framework/load_state.h"

namespace kp {

LoadState::LoadState(Mode mode, QObject *parent) : QObject(parent), m_mode(mode), m_loading(mode == FirstLoadOnly)
{}

void LoadState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void LoadState::setError(std::optional<QString> error)
{
    if (m_error == error)
        return;
    m_error = std::move(error);
    emit errorChanged();
}

Flag LoadState::loadingFlag()
{
    // An empty Flag ignores set(), so later loads leave the flag down.
    if (m_mode == FirstLoadOnly && !m_loading)
        return Flag{};
    return Flag{&m_loading, [this] { emit loadingChanged(); }};
}

ErrorText LoadState::errorField()
{
    return ErrorText{&m_error, [this] { emit errorChanged(); }};
}

} // namespace kp
