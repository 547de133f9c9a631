#pragma once
// What every demo route file answers alike: the request's language, the
// academy's refusals, numbers from the path and texts of a JSON body.
#include "academy_server/academy_server.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace kp::academy::demo {

// Arabic, the academy's default, unless the request asks for English.
bool arabic(const Request &request);
// "ar" or "en", as arabic() chooses.
std::string language(const Request &request);
// {"ar": ..., "en": ...} objects replaced by one language's value, throughout.
nlohmann::ordered_json localized(const nlohmann::ordered_json &value, bool arabic);

// {"success": false, "message": ...} with the fields' errors when given.
Reply refused(int status, const std::string &message, const nlohmann::ordered_json &errors = nullptr);
Reply unauthenticated();
// Whether a signed-in account (its user record) is an instructor's.
bool isInstructor(const nlohmann::ordered_json &account);
// The refusal for a caller who is not a signed-in instructor (401, else
// 403); none for an instructor.
std::optional<Reply> refuseUnlessInstructor(const nlohmann::ordered_json &account, const Request &request);

// The number in path segment `index`, counted as QString::section counts
// ("/api/v1/orders/{id}/pay": 4; -1 the last); 0 when it is none.
long long idAt(const Request &request, int index);
// A text field of a JSON body; empty when absent or not text.
std::string textOf(const nlohmann::ordered_json &body, const char *key);
// Without the white space around it.
std::string trimmed(const std::string &text);

// A fixture file's JSON; an empty object when it is missing or broken.
nlohmann::ordered_json readJson(const QString &path);
// The picture as PNG bytes, for the demo's drawn images.
QByteArray pngBytes(const QImage &image);

} // namespace kp::academy::demo
