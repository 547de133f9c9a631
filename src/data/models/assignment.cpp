#include "data/models/assignment.h"

namespace kp {

namespace {

std::optional<Json> objectOrNone(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    return value;
}

} // namespace

Submission Submission::fromJson(const Json &obj)
{
    Submission s;
    s.id = rd::i(obj, "id");
    s.status = rd::s(obj, "status");
    s.submissionText = rd::optS(obj, "submission_text");
    s.submissionUrl = rd::optS(obj, "submission_url");
    // The server counts attempts from 1; nothing readable means the first.
    if (const int attempt = rd::i(obj, "attempt"); attempt != 0)
        s.attempt = attempt;
    s.fileUrl = rd::optS(obj, "file_url");
    s.marksObtained = rd::optD(obj, "marks_obtained");
    s.feedback = rd::optS(obj, "feedback");
    s.submittedAt = rd::dt(obj, "submitted_at");
    s.reviewedAt = rd::dt(obj, "reviewed_at");
    s.student = AppUser::maybe(rd::get(obj, "student"));
    s.assignment = objectOrNone(rd::get(obj, "assignment"));
    return s;
}

QStringList Assignment::defaultSubmissionTypes()
{
    return {QStringLiteral("text"), QStringLiteral("file"), QStringLiteral("url")};
}

Assignment Assignment::fromJson(const Json &value)
{
    const Json &obj = rd::m(value);
    Assignment a;
    a.title = rd::s(obj, "title");
    a.description = rd::optS(obj, "description");
    a.maxMarks = rd::i(obj, "max_marks");
    a.dueDate = rd::dt(obj, "due_date");
    a.allowLateSubmission = rd::isTrue(obj, "allow_late_submission");
    a.fileUrl = rd::optS(obj, "file_url");
    a.isOverdue = rd::isTrue(obj, "is_overdue");
    if (const Json &sub = rd::get(obj, "submission"); sub.is_object())
        a.submission = Submission::fromJson(sub);
    if (const Json &types = rd::get(obj, "submission_types"); types.is_array() && !types.empty()) {
        a.submissionTypes.clear();
        for (const Json &t : types)
            a.submissionTypes.append(textForm(t));
    }
    a.canSubmit = rd::notFalse(obj, "can_submit");
    return a;
}

Certificate Certificate::fromJson(const Json &obj)
{
    Certificate c;
    c.id = rd::i(obj, "id");
    c.number = rd::s(obj, "certificate_no");
    c.course = objectOrNone(rd::get(obj, "course"));
    c.issuedAt = rd::dt(obj, "issued_at");
    c.verifyUrl = rd::optS(obj, "verify_url");
    c.linkedinUrl = rd::optS(obj, "linkedin_url");
    return c;
}

} // namespace kp
