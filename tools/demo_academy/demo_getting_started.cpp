/*
 * Serves a fixed checklist of five steps and a route that hides it, both for signed-in requests
 * only. The two handlers share one flag in memory: dismissing sets it, and the checklist then
 * answers with an empty title and no items.
 */
#include "demo_academy/demo_getting_started.h"

#include <memory>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;

// Arabic is the default: "en" and "en-US" give English, while any other value, "fr" included,
// gives Arabic.
bool arabic(const Request &r) { return !r.header("Accept-Language").startsWith("en"); }

Json item(const Request &r, const char *key, const char *en, const char *ar, const char *hintEn, const char *hintAr,
          bool done, const char *app, const char *url = nullptr)
{
    Json j = {{"key", key},
              {"label", arabic(r) ? ar : en},
              {"hint", arabic(r) ? hintAr : hintEn},
              {"done", done},
              {"app", app},
              {"required", true}};
    // Without a url the key is left out, not set to null.
    if (url)
        j["web_url"] = url;
    return j;
}

} // namespace

void installDemoGettingStarted(AcademyServer &server, std::function<bool(const Request &)> signedIn)
{
    // Both handlers capture by value, so the flag sits behind a shared pointer; a plain bool would
    // give each its own copy. It is one flag for the server, not one per learner.
    auto dismissed = std::make_shared<bool>(false);
    const auto refused = [](const Request &r) {
        return Reply::json({{"success", false}, {"message", arabic(r) ? "سجّل الدخول أولاً." : "Sign in first."}}, 401);
    };
    server.on("GET", QStringLiteral("/api/v1/getting-started"), [=](const Request &r) {
        if (!signedIn(r))
            return refused(r);
        if (*dismissed)
            return Reply::ok({{"title", ""}, {"items", Json::array()}});
        Json items = Json::array({
            item(r, "profile", "Complete your profile", "أكمل ملفك الشخصي", "", "", true, "edit_profile"),
            item(r, "photo", "Add a profile photo", "أضف صورة شخصية", "A face helps instructors know you.",
                 "تساعد الصورة المدرّسين على معرفتك.", false, "edit_profile"),
            item(r, "enroll", "Enroll in a course", "سجّل في دورة", "Start with a free course from the catalogue.",
                 "ابدأ بدورة مجانية من الكتالوج.", false, "explore"),
            item(r, "lesson", "Finish your first lesson", "أنهِ درسك الأول", "Pick up where you left off in My courses.",
                 "تابع من حيث توقفت في دوراتي.", false, "my_learning"),
            item(r, "certificate", "Earn a certificate", "احصل على شهادة", "Complete a course to earn one.",
                 "أكمل دورة لتحصل على شهادة.", false, "certificates"),
        });
        // done and total are written by hand, so they must be changed along with the items above:
        // five entries, of which only "profile" is done.
        return Reply::ok({{"title", arabic(r) ? "ابدأ رحلتك في كافيم" : "Get started with Kavim"},
                          {"items", items},
                          {"done", 1},
                          {"total", 5}});
    });
    server.on("POST", QStringLiteral("/api/v1/getting-started/dismiss"), [=](const Request &r) {
        if (!signedIn(r))
            return refused(r);
        *dismissed = true;
        return Reply::ok(nullptr);
    });
}

} // namespace kp::academy
