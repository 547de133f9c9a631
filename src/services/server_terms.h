#pragma once
// The academy's own phrase texts for one language ("/translations/<code>"),
// asked through the API client for the translation tables in core.
#include "core/i18n/app_translations.h"

namespace kp {

// An AppTranslations::TermsFetch: none without an API client or for a reply
// that is no object or whose terms are no object; the terms in their text
// form, so what is cached reads back the same.
QCoro::Task<std::optional<AppTranslations::ServerTerms>> fetchServerTerms(QString locale,
                                                                          nlohmann::ordered_json cachedVersion);

} // namespace kp
