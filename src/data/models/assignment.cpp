/*
 * Reads submissions, assignments and certificates from JSON, mostly field by field through the
 * lenient readers. An assignment may carry the learner's submission, which Submission::fromJson
 * builds; a submission in turn carries its assignment only as raw JSON, so the reading does not
 * recurse. Several fields keep the default from their declaration when the reply holds nothing
 * usable, so those defaults are part of the reading.
 */
#include "data/models/assignment.h"

namespace kp {

Submission Submission::fromJson(const Json &obj)
{
    Submission s;
    s.id = lenient::longInteger(obj, "id");
    s.status = lenient::text(obj, "status");
    s.submissionText = lenient::optText(obj, "submission_text");
    s.submissionUrl = lenient::optText(obj, "submission_url");
    // The server counts attempts from 1; nothing readable means the first.
    if (const int attempt = lenient::integer(obj, "attempt"); attempt != 0)
        s.attempt = attempt;
    s.fileUrl = lenient::optText(obj, "file_url");
    s.marksObtained = lenient::optReal(obj, "marks_obtained");
    s.feedback = lenient::optText(obj, "feedback");
    s.submittedAt = lenient::date(obj, "submitted_at");
    s.reviewedAt = lenient::date(obj, "reviewed_at");
    s.student = AppUser::maybe(lenient::field(obj, "student"));
    // Kept as JSON rather than read with Assignment::fromJson, because Assignment already holds a
    // Submission by value and the two types cannot contain each other that way.
    s.assignment = lenient::optObject(obj, "assignment");
    return s;
}

QStringList Assignment::defaultSubmissionTypes()
{
    // These are the types of a newly built Assignment, through the initialiser of submissionTypes.
    return {QStringLiteral("text"), QStringLiteral("file"), QStringLiteral("url")};
}

Assignment Assignment::fromJson(const Json &value)
{
    const Json &obj = lenient::object(value);
    Assignment a;
    a.title = lenient::text(obj, "title");
    a.description = lenient::optText(obj, "description");
    a.maxMarks = lenient::integer(obj, "max_marks");
    a.dueDate = lenient::date(obj, "due_date");
    a.allowLateSubmission = lenient::flag(obj, "allow_late_submission");
    a.fileUrl = lenient::optText(obj, "file_url");
    a.isOverdue = lenient::flag(obj, "is_overdue");
    if (const Json &sub = lenient::field(obj, "submission"); sub.is_object())
        a.submission = Submission::fromJson(sub);
    // A missing, empty or non-array value leaves the three default types in place. The defaults
    // are cleared only once there is something to replace them, so ["file"] yields just "file" and
    // not the defaults plus a second "file".
    if (const Json &types = lenient::field(obj, "submission_types"); types.is_array() && !types.empty()) {
        a.submissionTypes.clear();
        for (const Json &t : types)
            a.submissionTypes.append(textForm(t));
    }
    // Taken from its own key: neither the due date, is_overdue nor allow_late_submission is
    // weighed here, so the flags may disagree.
    a.canSubmit = lenient::flagUnlessFalse(obj, "can_submit");
    return a;
}

Certificate Certificate::fromJson(const Json &obj)
{
    Certificate c;
    c.id = lenient::longInteger(obj, "id");
    c.number = lenient::text(obj, "certificate_no");
    c.course = lenient::optObject(obj, "course");
    c.issuedAt = lenient::date(obj, "issued_at");
    c.verifyUrl = lenient::optText(obj, "verify_url");
    c.linkedinUrl = lenient::optText(obj, "linkedin_url");
    return c;
}

} // namespace kp
