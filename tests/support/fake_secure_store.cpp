/*
 * Each operation counts itself first, then may hang, then may throw, and only then touches the
 * map, so a refused call still counts and leaves the values unchanged.
 */
#include "support/fake_secure_store.h"

namespace kp::test {

QCoro::Task<std::optional<QString>> FakeSecureStore::read(QString key)
{
    ++reads;
    if (neverAnswer)
        co_await m_silence;
    if (failReads)
        throw SecureStoreError(QStringLiteral("fake secure store: read refused"));
    // An absent key gives nullopt, while a key stored with an empty string gives that string.
    const auto it = values.constFind(key);
    if (it == values.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<> FakeSecureStore::write(QString key, QString value)
{
    ++writes;
    if (neverAnswer)
        co_await m_silence;
    if (failWrites)
        throw SecureStoreError(QStringLiteral("fake secure store: write refused"));
    values.insert(key, value);
    co_return;
}

QCoro::Task<> FakeSecureStore::remove(QString key)
{
    ++removes;
    if (neverAnswer)
        co_await m_silence;
    if (failRemoves)
        throw SecureStoreError(QStringLiteral("fake secure store: remove refused"));
    // Removing an absent key changes nothing and still succeeds.
    values.remove(key);
    co_return;
}

} // namespace kp::test
