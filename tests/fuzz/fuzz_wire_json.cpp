// Any bytes as a server reply read into a record: a record, a default, or
// FormatError; never a crash and never an ApiException.
#include "fuzz/fuzz_support.h"

#include "core/utils/bounded_json.h"

#include "data/models/achievements.h"
#include "data/models/assignment.h"
#include "data/models/builder.h"
#include "data/models/catalog.h"
#include "data/models/commerce.h"
#include "data/models/community.h"
#include "data/models/course.h"
#include "data/models/earnings.h"
#include "data/models/getting_started.h"
#include "data/models/gradebook.h"
#include "data/models/learning.h"
#include "data/models/live_tutoring.h"
#include "data/models/misc.h"
#include "data/models/money.h"
#include "data/models/quiz.h"
#include "data/models/store.h"
#include "data/models/student_progress.h"
#include "data/models/user.h"
#include "modules/commerce/payment_result_controller.h"

#include <cstdlib>
#include <iterator>

namespace {

using kp::Json;

// Each instantiation has the same plain signature whatever T is, which lets readers of unrelated
// record types sit side by side in kReaders as function pointers. The record itself is thrown
// away, since only the way fromJson ends matters here.
template <typename T> void read(const Json &value)
{
    // The catch is narrow on purpose: any other exception type passes through this function and
    // the entry point uncaught and ends the process, which is how a run reports it. Widening it to
    // a base class would hide those failures.
    try {
        (void)T::fromJson(value);
    } catch (const kp::FormatError &) {
        // a reply we cannot read: the one failure allowed
    }
}

// Every record the data layer reads from the wire; the first byte picks one.
using Reader = void (*)(const Json &);
// A record type missing from this table is not reached by the first-byte choice, so a new one
// needs its own line. Order and length both decide what a saved input exercises: byte 0 picks
// BadgeProgress and byte 3 picks Achievements, but inserting an entry shifts those after it, and
// any change of length changes where larger bytes wrap around.
constexpr Reader kReaders[] = {
    read<kp::BadgeProgress>,
    read<kp::BadgeItem>,
    read<kp::BadgeGroup>,
    read<kp::Achievements>,
    read<kp::LeaderEntry>,
    read<kp::Submission>,
    read<kp::Assignment>,
    read<kp::Certificate>,
    read<kp::ChecklistItem>,
    read<kp::CourseReadiness>,
    read<kp::BuilderLesson>,
    read<kp::BuilderSection>,
    read<kp::BuilderCourse>,
    read<kp::IdName>,
    read<kp::BuilderOptions>,
    read<kp::HomeSection>,
    read<kp::BlogPost>,
    read<kp::EventItem>,
    read<kp::Bundle>,
    read<kp::LearningPath>,
    read<kp::Testimonial>,
    read<kp::ShippingAddress>,
    read<kp::CartItem>,
    read<kp::Cart>,
    read<kp::Gateway>,
    read<kp::OrderItem>,
    read<kp::Order>,
    read<kp::CheckoutResult>,
    read<kp::PaymentCheck>,
    read<kp::MyMembership>,
    read<kp::ChatMessage>,
    read<kp::ConversationCard>,
    read<kp::ConversationThread>,
    read<kp::CourseChat>,
    read<kp::SentCourseChatMessage>,
    read<kp::Forum>,
    read<kp::Topic>,
    read<kp::AppNotification>,
    read<kp::Category>,
    read<kp::Course>,
    read<kp::CourseInstructor>,
    read<kp::Review>,
    read<kp::Faq>,
    read<kp::LessonSubtitle>,
    read<kp::LessonVideo>,
    read<kp::LessonResource>,
    read<kp::LessonWatermark>,
    read<kp::Lesson>,
    read<kp::QuizStub>,
    read<kp::AssignmentStub>,
    read<kp::Section>,
    read<kp::MembershipPlan>,
    read<kp::CourseDetail>,
    read<kp::EarningSale>,
    read<kp::Payout>,
    read<kp::InstructorEarnings>,
    read<kp::PayoutField>,
    read<kp::PayoutMethodOption>,
    read<kp::PayoutMethods>,
    read<kp::GettingStartedList>,
    read<kp::GradeColumn>,
    read<kp::GradeCell>,
    read<kp::GradeRow>,
    read<kp::CourseGradebook>,
    read<kp::MyCourseGrades>,
    read<kp::ResultMark>,
    read<kp::MyResult>,
    read<kp::Note>,
    read<kp::Bookmark>,
    read<kp::TestSeriesEnrollment>,
    read<kp::LiveClass>,
    read<kp::TutorSlot>,
    read<kp::Tutor>,
    read<kp::BookingSlot>,
    read<kp::Booking>,
    read<kp::BookingsOverview>,
    read<kp::Pagination>,
    read<kp::NotificationPreference>,
    read<kp::Money>,
    read<kp::QuizProctoring>,
    read<kp::QuizLanguage>,
    read<kp::QuizOption>,
    read<kp::QuizQuestion>,
    read<kp::Quiz>,
    read<kp::QuizStanding>,
    read<kp::SubjectStat>,
    read<kp::QuizResult>,
    read<kp::ViolationOutcome>,
    read<kp::MeritRow>,
    read<kp::MeritBoard>,
    read<kp::CalendarExam>,
    read<kp::ExamCalendar>,
    read<kp::StoreProduct>,
    read<kp::LibraryItem>,
    read<kp::LibraryDownload>,
    read<kp::ProgressSummary>,
    read<kp::ProgressCourse>,
    read<kp::ProgressRow>,
    read<kp::ProgressPage>,
    read<kp::ProgressLesson>,
    read<kp::ProgressSection>,
    read<kp::ProgressQuiz>,
    read<kp::ProgressAssignment>,
    read<kp::ProgressDetail>,
    read<kp::AppUser>,
    read<kp::Instructor>,
};

// The readers themselves on whatever value arrived, under any key.
void readFields(const Json &value)
{
    namespace l = kp::lenient;
    namespace s = kp::strict;
    (void)kp::textForm(value);
    (void)kp::toVariant(value);
    (void)l::number(value);
    (void)l::text(value);
    (void)l::date(value);
    (void)l::textMap(value);
    (void)l::quantity(value);
    // The value is passed as it came, so these calls also meet arrays, numbers, strings and null
    // where an object with the key would be expected. An input has to use one of these four key
    // names for the readers to find anything under them.
    for (const char *key : {"id", "data", "items", "price"}) {
        // Every strict read has a try block of its own. With one block around them all, the first
        // FormatError would skip the remaining readers for that key, and an input that fails
        // objectList would not get as far as texts or requiredInteger.
        try {
            (void)l::objectList(value, key);
        } catch (const kp::FormatError &) {
        }
        try {
            (void)s::longInteger(value, key);
        } catch (const kp::FormatError &) {
        }
        try {
            (void)s::real(value, key);
        } catch (const kp::FormatError &) {
        }
        try {
            (void)s::optFlag(value, key);
        } catch (const kp::FormatError &) {
        }
        try {
            (void)s::object(value, key);
        } catch (const kp::FormatError &) {
        }
        try {
            (void)s::texts(value, key, true);
        } catch (const kp::FormatError &) {
        }
        try {
            (void)s::requiredInteger(value, key);
        } catch (const kp::FormatError &) {
        }
    }
}

// An order's rows as the payment result shows them, whatever its lines hold.
void readPaymentLines(const Json &value)
{
    // One block is enough here because the steps depend on each other: without an order there are
    // no items to show and no adjustments to work out. A FormatError from any step ends the pass
    // quietly.
    try {
        const kp::Order order = kp::Order::fromJson(value);
        // The rows take their currency from the order they belong to, so item and order must come
        // from the same parsed value.
        for (const kp::OrderItem &item : order.items)
            (void)kp::PaymentResultLine::fromItem(item, order.baseCurrency);
        (void)kp::PaymentResultLine::adjustments(order);
    } catch (const kp::FormatError &) {
    }
}

} // namespace

// The first byte selects a record type and the rest is the JSON text, parsed once. The same value
// then goes through three passes: the selected reader, the field readers under fixed keys, and the
// payment rows, so an order is tried on every input that parses and not only when the byte selects
// it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Both data[0] and text + 1 below need at least one byte. With exactly one byte the JSON text
    // is an empty range, and the parse result decides whether the run goes on.
    if (size == 0)
        return 0;
    const auto *text = reinterpret_cast<const char *>(data);
    // As the API client reads a reply: nesting past the limit is refused.
    Json value;
    // Parsing starts at the second byte because the first is the selector. The bytes 03 7B 7D, for
    // example, are selector 3 followed by {}, so Achievements::fromJson receives an empty object.
    if (kp::json::parse(text + 1, text + size, value) != kp::json::ParseResult::Ok)
        return 0;
    // The remainder keeps the index inside the table for every byte value, so no input is wasted
    // on a selector out of range.
    kReaders[data[0] % std::size(kReaders)](value);
    readFields(value);
    readPaymentLines(value);
    return 0;
}
