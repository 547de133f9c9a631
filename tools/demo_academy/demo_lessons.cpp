/*
 * Holds a fixed set of short accounting lessons in two languages and turns them into JSON, either
 * as a brief entry or with the full content. A single table, built on first use, feeds the
 * exported functions and the HTTP route, and record() does the conversion for all of them, so a
 * lesson looks the same wherever it appears. The route needs no account and always sends the
 * content.
 */
#include "demo_academy/demo_lessons.h"
#include "demo_academy/demo_common.h"

#include <map>

namespace kp::academy {

namespace {

using Json = nlohmann::ordered_json;
using demo::arabic;
using demo::idAt;

// An aggregate filled by position. The text members are all plain character pointers, so swapping
// two of them still compiles but puts values under the wrong keys. The last three default to null,
// which lets text lessons stop after the Arabic HTML.
struct DemoLesson {
    const char *type;
    int minutes;
    const char *titleEn;
    const char *titleAr;
    const char *htmlEn;
    const char *htmlAr;
    // Null in these three means the lesson has no such medium. A lesson that sets a later one has
    // to write nullptr for those before it, as 504 and 505 do.
    const char *embedUrl = nullptr; // an embedded player
    const char *videoUrl = nullptr; // a file the player streams
    const char *fileUrl = nullptr;  // a PDF
};

// A static local is built once, on the first call, and lives until the program ends, so the
// returned reference and the iterators callers take from it stay valid.
const std::map<qint64, DemoLesson> &lessons()
{
    // Ids must be unique: a map built from a list keeps the first entry for a key and silently
    // drops a later duplicate. The type text is sent as written and is not derived from the media,
    // so the two have to be kept in step by hand.
    static const std::map<qint64, DemoLesson> table = {
        {501, {"text", 8, "What accounting is for", "لماذا نحتاج إلى المحاسبة؟",
               "<p>Accounting records what a business <b>owns</b>, what it <b>owes</b> and what it "
               "<b>earns</b>, so that owners, lenders and tax authorities can trust the same numbers.</p>"
               "<h3>Three questions</h3><ul><li>What do we have?</li><li>Where did it come from?</li>"
               "<li>Did we make a profit this year?</li></ul>"
               "<p>The rest of the course answers them one statement at a time.</p>",
               "<p>تسجّل المحاسبة ما <b>تملكه</b> المنشأة وما <b>عليها</b> من التزامات وما <b>تكسبه</b>، "
               "حتى يثق الملاك والمقرضون وهيئة الزكاة والضريبة بالأرقام نفسها.</p>"
               "<h3>ثلاثة أسئلة</h3><ul><li>ماذا نملك؟</li><li>من أين جاء؟</li>"
               "<li>هل حققنا ربحًا هذا العام؟</li></ul>"
               "<p>تجيب بقية الدورة عنها قائمةً تلو الأخرى.</p>"}},
        {502, {"text", 10, "The accounting equation", "معادلة المحاسبة",
               "<p>Every balance sheet rests on one line:</p>"
               "<p style=\"font-size:17px\"><b>Assets = Liabilities + Equity</b></p>"
               "<p>Buy a laptop for SAR 4,000 in cash and one asset (cash) falls while another "
               "(equipment) rises by the same amount: the equation still holds. "
               "See <a href=\"https://www.ifrs.org/\">the IFRS Foundation</a> for the framework behind it.</p>",
               "<p>تقوم كل ميزانية عمومية على سطر واحد:</p>"
               "<p style=\"font-size:17px\"><b>الأصول = الالتزامات + حقوق الملكية</b></p>"
               "<p>اشترِ حاسوبًا بمبلغ 4,000 ر.س نقدًا، فينخفض أصل (النقدية) ويرتفع أصل آخر "
               "(المعدات) بالمبلغ نفسه، وتبقى المعادلة متوازنة. "
               "راجع <a href=\"https://www.ifrs.org/\">مؤسسة المعايير الدولية</a> للإطار الذي تقوم عليه.</p>"}},
        {503, {"video", 14, "Reading a balance sheet", "قراءة الميزانية العمومية",
               "<p>A walk through a real balance sheet, line by line: current and non-current assets, "
               "short- and long-term liabilities, and what equity tells you.</p>",
               "<p>جولة في ميزانية عمومية حقيقية بندًا بندًا: الأصول المتداولة وغير المتداولة، "
               "والالتزامات قصيرة وطويلة الأجل، وما تخبرك به حقوق الملكية.</p>",
               "https://player.vimeo.com/video/76979871"}},
        {504, {"video", 11, "Journal entries in practice", "القيود اليومية عمليًا",
               "<p>Five everyday transactions recorded as journal entries, with the debit and the credit "
               "of each.</p>",
               "<p>خمس عمليات يومية تُسجَّل قيودًا يومية، مع الطرف المدين والطرف الدائن لكل منها.</p>",
               nullptr, "https://media.kavimplus.app/demo/journal-entries.mp4"}},
        {505, {"pdf", 6, "Chart of accounts template", "نموذج دليل الحسابات",
               "<p>A ready chart of accounts for a small trading company, numbered by the usual "
               "1–5 groups. Print it and keep it beside you for the exercises.</p>",
               "<p>دليل حسابات جاهز لشركة تجارية صغيرة، مرقّم حسب المجموعات المعتادة من 1 إلى 5. "
               "اطبعه واحتفظ به بجانبك أثناء التمارين.</p>",
               nullptr, nullptr, "https://media.kavimplus.app/demo/chart-of-accounts.pdf"}},
        {506, {"text", 9, "Debits and credits", "المدين والدائن",
               "<p>Debit is the left side of an account, credit the right. Assets and expenses grow with a "
               "debit; liabilities, equity and revenue grow with a credit.</p>"
               "<table border=\"1\" cellpadding=\"6\"><tr><th>Account</th><th>Increase</th></tr>"
               "<tr><td>Cash</td><td>Debit</td></tr><tr><td>Loan</td><td>Credit</td></tr>"
               "<tr><td>Sales</td><td>Credit</td></tr></table>",
               "<p>يُسجَّل المدين في جانب من الحساب والدائن في الجانب المقابل. تزيد الأصول والمصروفات "
               "بالمدين، وتزيد الالتزامات وحقوق الملكية والإيرادات بالدائن.</p>"
               "<table align=\"right\" border=\"1\" cellpadding=\"6\"><tr><th>الحساب</th><th>الزيادة</th></tr>"
               "<tr><td>النقدية</td><td>مدين</td></tr><tr><td>القرض</td><td>دائن</td></tr>"
               "<tr><td>المبيعات</td><td>دائن</td></tr></table>"}},
        {507, {"text", 7, "Preparing a trial balance", "إعداد ميزان المراجعة",
               "<p>List every account with its balance; the debit column and the credit column must end "
               "equal. If they do not, look for a one-sided entry or a transposed figure.</p>",
               "<p>اسرد كل حساب برصيده؛ يجب أن يتساوى عمود المدين مع عمود الدائن في النهاية. "
               "إن لم يتساويا فابحث عن قيد بطرف واحد أو رقم مقلوب.</p>"}},
        {508, {"text", 12, "VAT at 15%: the basics", "ضريبة القيمة المضافة 15%: الأساسيات",
               "<p>Since July 2020 the standard VAT rate in Saudi Arabia is <b>15%</b>. Output tax on sales "
               "minus input tax on purchases is what you pay each period.</p>",
               "<p>منذ يوليو 2020 أصبحت النسبة الأساسية لضريبة القيمة المضافة في المملكة <b>15%</b>. "
               "ضريبة المخرجات على المبيعات مطروحًا منها ضريبة المدخلات على المشتريات هي ما تسدده في كل فترة.</p>"}},
        {509, {"text", 8, "Fixed and variable costs", "التكاليف الثابتة والمتغيرة",
               "<p>Rent stays the same whether you sell ten units or a thousand; materials grow with every "
               "unit. Knowing which is which is the first step to a break-even point.</p>",
               "<p>يبقى الإيجار ثابتًا سواء بعت عشر وحدات أو ألفًا، بينما تزيد المواد مع كل وحدة. "
               "معرفة كل نوع هي الخطوة الأولى نحو نقطة التعادل.</p>"}},
        {510, {"text", 10, "A first budget", "أول موازنة",
               "<p>Start from last year's actual figures, adjust for what you know will change, and compare "
               "every month against the plan.</p>",
               "<p>ابدأ من الأرقام الفعلية للعام الماضي، وعدّلها بما تعرف أنه سيتغير، ثم قارن كل شهر بالخطة.</p>"}},
    };
    return table;
}

// The bool parameter hides the arabic() helper inside this function, so callers work out the
// language first and pass the result.
Json record(qint64 id, const DemoLesson &l, bool arabic, bool withContent)
{
    // These six keys make up the whole brief form. Every lesson is marked as an unlocked preview,
    // whatever its type, and the duration is in minutes.
    Json lesson = {{"id", id},
                   {"title", arabic ? l.titleAr : l.titleEn},
                   {"lesson_type", l.type},
                   {"duration", l.minutes},
                   {"is_preview", true},
                   {"unlocked", true}};
    // Returning here keeps the HTML and the media addresses out of the brief form.
    if (!withContent)
        return lesson;
    // The HTML is passed on unchanged, with its tags and links; it is the client that renders it.
    lesson["content"] = arabic ? l.htmlAr : l.htmlEn;
    // Text and PDF lessons set neither address, so they get no video key at all, not an empty one.
    if (l.embedUrl || l.videoUrl) {
        // The empty string stands in for a null pointer, which must not be turned into a JSON
        // string. Lesson 503 gives an empty url with kind "embed", while 504 gives its file
        // address with kind "video". If a lesson had both, the url would be filled and the kind
        // would still be "embed".
        Json video = {{"url", l.videoUrl ? l.videoUrl : ""}, {"kind", l.embedUrl ? "embed" : "video"}};
        // Present for embedded players only, so 503 has this key and 504 does not.
        if (l.embedUrl)
            video["embed_url"] = l.embedUrl;
        lesson["video"] = video;
    }
    // Separate from the video: lesson 505 carries this key and no video object.
    if (l.fileUrl)
        lesson["file_url"] = l.fileUrl;
    // Always sent, though no lesson here has any, so clients find an empty array instead of a
    // missing key.
    lesson["resources"] = Json::array();
    return lesson;
}

} // namespace

// The brief form for places that list lessons. An unknown id gives a null JSON value, not an
// error, so callers have to test for it before reading keys: 505 gives six keys, 511 gives null.
Json demoLessonStub(qint64 id, bool arabic)
{
    const auto it = lessons().find(id);
    return it == lessons().end() ? Json() : record(id, it->second, arabic, false);
}

// Same lookup and same null result as the stub, but with the content, the media and the resources
// added.
Json demoLessonRecord(qint64 id, bool arabic)
{
    const auto it = lessons().find(id);
    return it == lessons().end() ? Json() : record(id, it->second, arabic, true);
}

// The handler captures nothing, since the table is static; it therefore does not depend on the
// lifetime of any object passed in here.
void installDemoLessons(AcademyServer &server)
{
    // Previews need no account.
    server.on("GET", QStringLiteral("/api/v1/lessons/*"), [](const Request &request) {
        const qint64 id = idAt(request, -1);
        const auto it = lessons().find(id);
        // Looks the lesson up itself instead of calling demoLessonRecord(), so that an unknown id
        // becomes a 404 with a message in the request's language and not a successful reply
        // holding null.
        if (it == lessons().end())
            return Reply::json(Json{{"success", false},
                                    {"message", arabic(request) ? "لم يُعثر على الدرس." : "Lesson not found."}},
                               404);
        return Reply::ok(record(id, it->second, arabic(request), true));
    });
}

} // namespace kp::academy
