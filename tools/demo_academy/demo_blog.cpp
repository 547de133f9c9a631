/*
 * Serves a fixed table of bilingual posts as JSON, either as a page of short cards or as one whole
 * post with an HTML body. Both handlers build their answers from the same card, so a post looks
 * alike in the list, on its own page and among another post's related ones. The table is constant
 * and each answer is computed afresh from it, the request's language, the server's origin and the
 * current date, so no state passes between requests. A post's position in the table also gives its
 * id and its pictures, which makes the order of the entries part of the output.
 */
#include "demo_academy/demo_blog.h"

#include "demo_academy/demo_common.h"

#include <QDateTime>

#include <algorithm>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;

// The ten posts make pages of four, four and two.
constexpr int kPageSize = 4;

// Both pointers are borrowed, which is fine for the string literals used here because they last as
// long as the program. Nothing copies the text until pick() turns it into a std::string.
struct Text {
    const char *en;
    const char *ar;
};

// The avatar number does double duty: it selects the image file and, added to 900, gives the
// author's id in the JSON. Two authors with the same number would therefore share an id as well as
// a picture.
struct Author {
    Text name;
    int avatar;
};
const Author kNora{{"Nora Al-Harbi", "نورة الحربي"}, 1};
const Author kKhalid{{"Khalid Al-Mutairi", "خالد المطيري"}, 2};
const Author kHuda{{"Huda Al-Qahtani", "هدى القحطاني"}, 3};

// One row of the table. Except for the category, the texts need both languages set, because pick()
// builds a std::string from the pointer and a null one is undefined behaviour.
struct PostSpec {
    const char *slug;
    Text title;
    Text excerpt;
    Text category; // {nullptr, nullptr}: none
    // card() dereferences this without a test, so each post must name an author.
    const Author *author;
    // An age rather than a date, so the posts stay equally recent whenever the server runs. The
    // table's order is written by hand and nothing sorts by this number, so a new row has to go
    // where its age belongs.
    int daysAgo;
    // The body's lead paragraph, its list's three points and its closing.
    Text lead;
    // body() prints all three, so a row that gives fewer would leave null pointers for pick() to
    // read.
    Text points[3];
    Text closing;
    // Slugs of other rows, looked up when a post is served. A slug that matches no row is dropped
    // from the answer, but both entries must be non-null because find() makes a std::string of
    // each.
    const char *related[2];
};

// Newest first, as the server lists them; the first three are the home tab's.
const PostSpec kPosts[] = {
    {"vat-mistakes",
     {"Five VAT mistakes small firms make", "خمسة أخطاء شائعة في ضريبة القيمة المضافة"},
     {"From late registration to input tax claimed without a valid invoice.",
      "من التأخر في التسجيل إلى خصم ضريبة المدخلات دون فاتورة صحيحة."},
     {"Tax", "الضرائب"},
     &kKhalid,
     3,
     {"Most VAT penalties we see in small firms come from a handful of habits, not from complex transactions.",
      "معظم غرامات ضريبة القيمة المضافة في المنشآت الصغيرة تأتي من عادات قليلة متكررة، لا من معاملات معقدة."},
     {{"Registering after the mandatory threshold was crossed", "التسجيل بعد تجاوز حد التسجيل الإلزامي"},
      {"Claiming input tax on invoices that lack the supplier's VAT number",
       "خصم ضريبة المدخلات من فواتير لا تحمل الرقم الضريبي للمورد"},
      {"Filing the return late because the books were closed late", "تأخير الإقرار بسبب تأخر إقفال الدفاتر"}},
     {"A monthly close with a short VAT checklist prevents all three.",
      "إقفال شهري مع قائمة تحقق قصيرة للضريبة يمنع الأخطاء الثلاثة."},
     {"e-invoicing", "zakat-basics"}},
    {"cash-flow",
     {"Reading a cash flow statement", "كيف تقرأ قائمة التدفقات النقدية"},
     {"Operating, investing and financing: what each section tells you.",
      "التشغيلية والاستثمارية والتمويلية: ماذا يخبرك كل قسم."},
     {"Accounting", "المحاسبة"},
     &kNora,
     10,
     {"Profit is an opinion, cash is a fact: the cash flow statement shows where the money actually went.",
      "الربح رأي والنقد حقيقة: قائمة التدفقات النقدية تبيّن أين ذهب المال فعلاً."},
     {{"Operating cash flow: is the core business paying for itself?", "التدفق التشغيلي: هل يموّل النشاط الأساسي نفسه؟"},
      {"Investing cash flow: what the firm is building for tomorrow", "التدفق الاستثماري: ما الذي تبنيه المنشأة للغد"},
      {"Financing cash flow: loans, capital and dividends", "التدفق التمويلي: القروض ورأس المال والتوزيعات"}},
     {"Read the three together, and compare operating cash with net profit over several years.",
      "اقرأ الأقسام الثلاثة معاً، وقارن التدفق التشغيلي بصافي الربح على عدة سنوات."},
     {"ratio-analysis", "vat-mistakes"}},
    {"e-invoicing",
     {"E-invoicing phase two explained", "المرحلة الثانية من الفوترة الإلكترونية"},
     {"Integration, QR codes and what changes for your accounting system.",
      "الربط ورمز الاستجابة السريعة وما الذي يتغير في نظامك المحاسبي."},
     {"Tax", "الضرائب"},
     &kKhalid,
     21,
     {"The second phase links your invoicing system to the tax authority's platform, invoice by invoice.",
      "تربط المرحلة الثانية نظام الفوترة لديك بمنصة هيئة الزكاة والضريبة والجمارك، فاتورةً بفاتورة."},
     {{"Each invoice carries a cryptographic stamp and a QR code", "تحمل كل فاتورة ختماً تشفيرياً ورمز استجابة سريعة"},
      {"Standard invoices are cleared before they reach the buyer", "تُعتمد الفواتير الضريبية قبل وصولها إلى المشتري"},
      {"Simplified invoices are reported within 24 hours", "يُبلَّغ عن الفواتير المبسطة خلال 24 ساعة"}},
     {"Check your ERP vendor's readiness well before your wave's date.",
      "تأكد من جاهزية مزوّد نظامك المحاسبي قبل موعد موجتك بوقت كافٍ."},
     {"vat-mistakes", "month-end-close"}},
    {"ratio-analysis",
     {"Ratio analysis in 10 minutes", "تحليل النسب المالية في عشر دقائق"},
     {"Liquidity, profitability and leverage ratios with one worked example.",
      "نسب السيولة والربحية والرفع المالي مع مثال محلول."},
     {"Finance", "التمويل"},
     &kNora,
     28,
     {"Ratios turn a balance sheet into questions you can actually answer.",
      "تحوّل النسب الميزانية إلى أسئلة يمكنك الإجابة عنها فعلاً."},
     {{"Current ratio: can short-term debts be paid?", "نسبة التداول: هل يمكن سداد الالتزامات قصيرة الأجل؟"},
      {"Net margin: how much of each riyal of sales is kept", "هامش صافي الربح: كم يبقى من كل ريال مبيعات"},
      {"Debt to equity: who really finances the firm", "نسبة الدين إلى حقوق الملكية: من يموّل المنشأة فعلاً"}},
     {"A ratio means little alone: compare it with last year and with the sector.",
      "النسبة وحدها لا تعني الكثير: قارنها بالعام الماضي وبمتوسط القطاع."},
     {"cash-flow", "ifrs16-leases"}},
    {"zakat-basics",
     {"Zakat for companies: the basics", "زكاة الشركات: الأساسيات"},
     {"How the zakat base is built from the balance sheet.", "كيف يُحسب وعاء الزكاة من الميزانية."},
     {"Tax", "الضرائب"},
     &kHuda,
     35,
     {"Zakat on companies is levied on the zakat base, not on profit alone.",
      "تُفرض زكاة الشركات على الوعاء الزكوي، لا على الربح وحده."},
     {{"Start from equity and long-term financing", "ابدأ من حقوق الملكية والتمويل طويل الأجل"},
      {"Deduct fixed assets and long-term investments", "اطرح الأصول الثابتة والاستثمارات طويلة الأجل"},
      {"Apply 2.5% to the base, adjusted for the Hijri year", "طبّق نسبة 2.5% على الوعاء مع مراعاة السنة الهجرية"}},
     {"Keep the working papers: the authority may ask for them.",
      "احتفظ بأوراق العمل، فقد تطلبها الهيئة."},
     {"vat-mistakes", "month-end-close"}},
    {"month-end-close",
     {"A five-day month-end close", "إقفال الشهر في خمسة أيام"},
     {"", ""},
     {nullptr, nullptr},
     &kHuda,
     42,
     {"A fast close is a habit: the same steps, in the same order, every month.",
      "الإقفال السريع عادة: الخطوات نفسها وبالترتيب نفسه كل شهر."},
     {{"Day 1–2: bank reconciliations and cut-off", "اليوم 1–2: التسويات البنكية وفصل الفترات"},
      {"Day 3: accruals, prepayments and depreciation", "اليوم 3: المستحقات والمقدمات والاستهلاك"},
      {"Day 4–5: review, variance analysis and sign-off", "اليوم 4–5: المراجعة وتحليل الانحرافات والاعتماد"}},
     {"Write the checklist down and time each step.", "دوّن قائمة التحقق وقِس زمن كل خطوة."},
     {"cash-flow", "zakat-basics"}},
    {"ifrs16-leases",
     {"IFRS 16 leases without the headache", "المعيار IFRS 16 للإيجارات دون عناء"},
     {"Right-of-use assets and lease liabilities, step by step.", "أصول حق الاستخدام والتزامات الإيجار خطوة بخطوة."},
     {"Accounting", "المحاسبة"},
     &kNora,
     56,
     {"Under IFRS 16 nearly every lease comes onto the balance sheet.",
      "بموجب المعيار IFRS 16 تظهر معظم عقود الإيجار في الميزانية."},
     {{"Measure the liability at the present value of the payments", "قِس الالتزام بالقيمة الحالية للدفعات"},
      {"Recognise a right-of-use asset of the same amount", "اعترف بأصل حق استخدام بالمبلغ نفسه"},
      {"Split each payment into interest and principal", "قسّم كل دفعة إلى فائدة وأصل"}},
     {"Short-term and low-value leases may stay off the balance sheet.",
      "يجوز إبقاء عقود الإيجار قصيرة الأجل ومنخفضة القيمة خارج الميزانية."},
     {"ratio-analysis", "cash-flow"}},
    {"excel-shortcuts",
     {"Excel shortcuts every accountant should know", "اختصارات Excel التي يحتاجها كل محاسب"},
     {"Ten keys that save an hour a week.", "عشرة اختصارات توفر ساعة كل أسبوع."},
     {"Tools", "أدوات"},
     &kKhalid,
     70,
     {"Spreadsheets are still where most accounting work happens.", "ما زالت الجداول الإلكترونية ساحة معظم العمل المحاسبي."},
     {{"Ctrl+Shift+L turns filters on and off", "Ctrl+Shift+L لتشغيل عوامل التصفية وإيقافها"},
      {"Alt+= inserts a SUM of the range above", "Alt+= لإدراج مجموع النطاق أعلاه"},
      {"F4 fixes a reference while you type a formula", "F4 لتثبيت المرجع أثناء كتابة الصيغة"}},
     {"Learn one shortcut a week and it sticks.", "تعلّم اختصاراً واحداً كل أسبوع وسيبقى معك."},
     {"month-end-close", "ratio-analysis"}},
    {"cma-study-plan",
     {"A 12-week CMA study plan", "خطة مذاكرة CMA في اثني عشر أسبوعاً"},
     {"Part 1 in three months while working full time.", "الجزء الأول في ثلاثة أشهر مع العمل بدوام كامل."},
     {"Certifications", "الشهادات المهنية"},
     &kNora,
     84,
     {"Passing CMA Part 1 is about steady weeks, not heroic weekends.",
      "اجتياز الجزء الأول من CMA يعتمد على أسابيع منتظمة لا على عطلات بطولية."},
     {{"Weeks 1–4: planning, budgeting and forecasting", "الأسابيع 1–4: التخطيط والموازنات والتنبؤ"},
      {"Weeks 5–8: performance management and cost management", "الأسابيع 5–8: إدارة الأداء وإدارة التكاليف"},
      {"Weeks 9–12: internal controls and full mock exams", "الأسابيع 9–12: الرقابة الداخلية واختبارات تجريبية كاملة"}},
     {"Book the exam date first: a deadline keeps the plan honest.", "احجز موعد الاختبار أولاً، فالموعد يُبقي الخطة جادة."},
     {"excel-shortcuts", "ratio-analysis"}},
    {"audit-readiness",
     {"Getting ready for your first external audit", "الاستعداد لأول مراجعة خارجية"},
     {"The schedules auditors ask for, and when to prepare them.", "الكشوف التي يطلبها المراجعون ومتى تُجهّزها."},
     {"Accounting", "المحاسبة"},
     &kHuda,
     98,
     {"A smooth audit starts months before the auditors arrive.", "تبدأ المراجعة السلسة قبل وصول المراجعين بأشهر."},
     {{"A trial balance that ties to the ledger", "ميزان مراجعة يطابق دفتر الأستاذ"},
      {"Fixed asset register with additions and disposals", "سجل أصول ثابتة بالإضافات والاستبعادات"},
      {"Bank confirmations and reconciliations at year end", "مصادقات البنوك والتسويات في نهاية السنة"}},
     {"Share a request list early and agree dates with the audit team.",
      "اتفق مبكراً مع فريق المراجعة على قائمة الطلبات والمواعيد."},
     {"month-end-close", "ifrs16-leases"}},
};

// The match is exact and case-sensitive, and the first row wins if a slug were repeated. The
// pointer returned leads into kPosts itself, which indexOf() relies on.
const PostSpec *find(const std::string &slug)
{
    for (const PostSpec &p : kPosts)
        if (slug == p.slug)
            return &p;
    return nullptr;
}

// Subtracts pointers, so p must point at an element of kPosts. A copy of a row would give a
// meaningless index, which is why the functions here pass posts by reference or pointer and never
// by value.
int indexOf(const PostSpec *p)
{
    return int(p - kPosts);
}

// The language is decided per request, so the same row can be served in Arabic to one caller and
// in English to the next.
std::string pick(const Request &r, Text t)
{
    return arabic(r) ? t.ar : t.en;
}

// Asked for while a request is being answered instead of being stored at installation, so the
// links carry the origin the server has at that moment.
std::string origin(const AcademyServer &server)
{
    return server.origin().toString().toStdString();
}

// The seed goes into the file name unchecked; card() passes a post's index and body() that index
// plus three.
std::string picture(const AcademyServer &server, int seed)
{
    return origin(server) + "/demo/home/blog-" + std::to_string(seed) + ".png";
}

std::string isoDaysAgo(int days)
{
    // Counts back in UTC, so the published dates move on at midnight UTC and not at local
    // midnight.
    const QDateTime at = QDateTime::currentDateTimeUtc().addDays(-days);
    // The hour is pinned to nine so that a post keeps the same timestamp all day instead of
    // shifting with each request. With the UTC spec the ISO text ends in "T09:00:00Z".
    return QDateTime(at.date(), QTime(9, 0), Qt::UTC).toString(Qt::ISODate).toStdString();
}

// The short form of a post, used by the list, as the base of the whole post and for its related
// posts. A field added here appears in all three.
Json card(const AcademyServer &server, const Request &r, const PostSpec &p)
{
    // The zero-based index picks the thumbnail and the id is one more: "vat-mistakes" has id 1 and
    // blog-0.png, "cash-flow" id 2 and blog-1.png. Inserting a row renumbers the ones after it.
    const int seed = indexOf(&p);
    Json post{{"id", seed + 1}, {"title", pick(r, p.title)}, {"slug", p.slug}, {"thumbnail", picture(server, seed)}};
    post["excerpt"] = pick(r, p.excerpt);
    // The null test must come before pick(), which cannot take a null pointer. A post with no
    // category still has the key, with JSON null as its value, as "month-end-close" shows.
    post["category"] = p.category.en ? Json{{"name", pick(r, p.category)}} : Json();
    post["author"] = {{"id", 900 + p.author->avatar},
                      {"name", pick(r, p.author->name)},
                      {"avatar", origin(server) + "/demo/images/avatar-" + std::to_string(p.author->avatar) + ".png"}};
    post["published_at"] = isoDaysAgo(p.daysAgo);
    return post;
}

// Makes plain text fit to stand between HTML tags. Quotes are left alone, so the result does not
// suit an attribute value.
std::string escaped(const std::string &text)
{
    std::string out;
    // Each input character is looked at once and the output is never rescanned, so the ampersand
    // of a fresh "&lt;" is not escaped again. Going byte by byte does not harm the Arabic, since
    // the bytes of a multi-byte UTF-8 character never equal these ASCII signs.
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out += c;
        }
    }
    return out;
}

// Headings, a list, a link and a picture served by the academy itself.
std::string body(const AcademyServer &server, const Request &r, const PostSpec &p)
{
    const bool ar = arabic(r);
    // Texts from the table go through escaped(), while the markup and the fixed headings are added
    // as they are. Escaping the finished string instead would turn the tags into visible text.
    std::string html = "<p>" + escaped(pick(r, p.lead)) + "</p>";
    html += "<h2>" + std::string(ar ? "أهم النقاط" : "The key points") + "</h2><ul>";
    for (const Text &point : p.points)
        html += "<li>" + escaped(pick(r, point)) + "</li>";
    html += "</ul>";
    // Three further on than the thumbnail, so the picture in the body differs from the one on the
    // card: the first post has blog-0.png on its card and blog-3.png here. The last post, index 9,
    // needs blog-12.png, so the pictures must run past the number of posts.
    html += "<p align=\"center\"><img src=\"" + picture(server, indexOf(&p) + 3) + "\" width=\"320\" height=\"180\"></p>";
    html += "<h3>" + std::string(ar ? "الخلاصة" : "In short") + "</h3>";
    html += "<p>" + escaped(pick(r, p.closing)) + "</p>";
    // The link is absolute, built on the server's own origin, so it does not depend on a base
    // address where the HTML is shown.
    html += "<p>" + std::string(ar ? "للاستزادة راجع " : "For more, see ") + "<a href=\"" + origin(server) +
            "/courses\">" + (ar ? "دورات الأكاديمية" : "the academy's courses") + "</a>.</p>";
    return html;
}

Reply list(const AcademyServer &server, const Request &r)
{
    bool ok = false;
    // A missing or non-numeric page fails the conversion, and it falls back to the first page just
    // as zero and negative numbers do, rather than being refused.
    int page = r.query.queryItemValue(QStringLiteral("page")).toInt(&ok);
    if (!ok || page < 1)
        page = 1;
    const int total = int(std::size(kPosts));
    // Division rounded up, so a partly filled page counts: (10 + 4 - 1) / 4 gives 3.
    const int last = (total + kPageSize - 1) / kPageSize;
    Json items = Json::array();
    // The upper bound is capped at the total for the short last page: page 3 runs from 8 up to 10,
    // not 12. Page 4 would start at 12, so the loop does not run and the reply is a success with
    // empty data and the requested page number.
    for (int i = (page - 1) * kPageSize; i < std::min(total, page * kPageSize); ++i)
        items.push_back(card(server, r, kPosts[i]));
    return Reply::ok(
        Json{{"data", items},
             {"pagination", {{"current_page", page}, {"last_page", last}, {"per_page", kPageSize}, {"total", total}}}});
}

Reply post(const AcademyServer &server, const Request &r)
{
    // The slug is whatever follows the last slash of the path.
    const std::string slug = r.path.section(QLatin1Char('/'), -1).toStdString();
    const PostSpec *p = find(slug);
    if (!p)
        return demo::refused(404, arabic(r) ? "المقال غير موجود." : "Post not found.");
    // Starts from the card and adds to it, so the whole post has the same fields as its entry in
    // the list.
    Json whole = card(server, r, *p);
    whole["content"] = body(server, r, *p);
    Json related = Json::array();
    // Related posts are added as cards, not as whole posts. That keeps the answer finite, since
    // rows can name each other, as "vat-mistakes" and "e-invoicing" do.
    for (const char *other : p->related)
        if (const PostSpec *o = find(other))
            related.push_back(card(server, r, *o));
    whole["related"] = related;
    return Reply::ok(whole);
}

} // namespace

// The handlers keep a reference to the server, not a copy, so it must still exist whenever one of
// them runs.
void installDemoBlog(AcademyServer &server)
{
    server.on("GET", QStringLiteral("/api/v1/blog"), [&server](const Request &r) { return list(server, r); });
    server.on("GET", QStringLiteral("/api/v1/blog/*"), [&server](const Request &r) { return post(server, r); });
}

} // namespace kp::academy
