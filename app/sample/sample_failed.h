#pragma once
// The sample's writers report why they stopped through their error text.

#include <QString>

// Sets the error (when asked for) to why and gives false, for `return SampleFailed(...)`.
inline bool SampleFailed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}
