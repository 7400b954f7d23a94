#pragma once
// The tills the sample company's sales are made on, each a till context on the database
// being filled: the company's settings, and the company's point-of-sale settings with
// each till's own values (machine, department, warehouse, numbering) set here, since
// this workstation's settings store knows nothing of the sample's tills.

#include <QString>
#include <vector>

#include "framework/core/company_config.h"
#include "framework/core/pos_config.h"
#include "platform/admin/sample_company_catalogue.h"
#include "platform/db/zoledb.h"
#include "pos/core/till_context.h"

class SampleTills {
public:
    explicit SampleTills(CZDataSource& source) : m_source(source) {}

    // Reads the settings for the catalogue's tills; false, with the reason, when they
    // cannot be read.
    bool load(const SampleCatalogue& catalogue, QString* error);

    const CCompanyConfig& company() const { return m_company; }
    // The customer of a bill nobody named: the company's walk-in customer.
    const QString& walkInCustomer() const { return m_companyTill.DefaultCustCode; }
    // The till of the catalogue's index worked by cashier, who also saves its sales.
    CTillContext context(size_t till, const QString& cashier) const;

private:
    CZDataSource& m_source;
    CCompanyConfig m_company;
    CPosConfig m_companyTill;  // the company's point-of-sale settings
    std::vector<CPosConfig> m_tills;
    QString m_tillText, m_saleLogText;
};
