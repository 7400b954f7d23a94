#pragma once
// For tests on the sample company: the company on a scratch database, and a recorder that
// keeps every message shown and answers yes to every question.

#include <QStringList>

#include "app/sample/sample_company.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "support/company_fixture.h"
#include "support/sample_cache/sample_company_cache.h"

namespace testsupport {

// Every message shown goes to `shown`; every question is answered yes.
inline void RecordMessages(QStringList& shown)
{
    SetMessageRecorder([&shown](const QString& text) {
        shown << text;
        return true;
    });
}

// Undoes RecordMessages and any clock or service a test put in place, for the next test.
inline void StopRecordingAndResetUi()
{
    SetMessageRecorder({});
    SetChangesRecorder({});
    ResetUiServices();
}

}  // namespace testsupport

// Use in a TEST_P over testdb::engines(): connects (or skips) to a database holding the
// sample company.
#define MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, source) \
    CONNECT_TO_CONTENT_OR_SKIP(scratch, source, &testsupport::SampleCompanyContent())
