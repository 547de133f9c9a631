#pragma once
// A secure store in memory for the tests of its callers. It can be told to
// fail reads, writes or removals, or to never answer (a keyring waiting on a
// prompt nobody sees), and counts what it was asked.
#include "framework/lifetime.h"
#include "platform/secure_storage.h"

#include <QHash>
#include <QString>

namespace kp::test {

class FakeSecureStore : public SecureStore {
public:
    // A call left hanging ends with the store, so its coroutines finish and
    // free their frames instead of waiting forever.
    ~FakeSecureStore() override { m_silence.resolve(false); }

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    QHash<QString, QString> values;
    bool failReads = false;
    bool failWrites = false;
    bool failRemoves = false;
    bool neverAnswer = false;
    int reads = 0;
    int writes = 0;
    int removes = 0;

    void failEverything(bool fail = true) { failReads = failWrites = failRemoves = fail; }

private:
    Deferred<bool> m_silence; // never resolved
};

} // namespace kp::test
