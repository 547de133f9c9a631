#pragma once
// A test's own demo academy on the fake network: the academy, its API client
// in the service registry, signing in as one of its accounts in a language,
// and a raw read of any path.
#include "demo_academy/demo_academy.h"
#include "framework/service_registry.h"
#include "support/net_fixture.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <memory>

namespace kp::test {

// Whether a fixture stand-in ({"en", "ar"}, {"in_hours"}, {"me"}, {"avatar"})
// is left anywhere in a reply.
inline bool hasStandIn(const nlohmann::ordered_json &value)
{
    if (value.is_array()) {
        for (const auto &item : value)
            if (hasStandIn(item))
                return true;
        return false;
    }
    if (!value.is_object())
        return false;
    if (value.size() == 2 && value.contains("en") && value.contains("ar"))
        return true;
    if (value.size() == 1 && (value.contains("in_hours") || value.contains("me") || value.contains("avatar")))
        return true;
    for (const auto &item : value.items())
        if (hasStandIn(item.value()))
            return true;
    return false;
}

class DemoSession {
public:
    DemoSession()
    {
        ServiceRegistry::resetForTests();
        net = std::make_unique<NetFixture>();
        academy = std::make_unique<academy::DemoAcademy>(*net->server);
        client = ServiceRegistry::put(net->client.release()); // the registry owns it now
    }
    ~DemoSession()
    {
        ServiceRegistry::resetForTests();
        academy.reset();
        net.reset();
    }

    // Signs in (with the two-factor code when asked) in `language`; the user record.
    nlohmann::ordered_json signIn(const char *email, const char *language, bool code = false)
    {
        nlohmann::ordered_json body = {{"email", email}, {"password", academy::DemoAcademy::kDemoPassword}};
        if (code)
            body["code"] = "123456";
        const nlohmann::ordered_json reply = await(client->post(QStringLiteral("/login"), body));
        net->signIn(QString::fromStdString(reply["token"].get<std::string>()));
        await(net->storage->setLocale(QString::fromLatin1(language)));
        return reply["user"];
    }
    nlohmann::ordered_json raw(const QString &path) { return await(client->get(path)); }

    std::unique_ptr<NetFixture> net;
    std::unique_ptr<academy::DemoAcademy> academy;
    ApiClient *client = nullptr;
};

} // namespace kp::test
