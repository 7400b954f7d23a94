#pragma once
// The statements that bring a database to a set of described tables: what its catalog
// lacks is created or added, nothing it holds is dropped or changed.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/schema_description.h"
#include "platform/db/zoledb.h"

// False, with the reason, when the catalog cannot be read.
bool PlanSchemaStatements(CZDataSource& db, const std::vector<SchemaTable>& tables, QStringList& statements,
                          QString* error);
