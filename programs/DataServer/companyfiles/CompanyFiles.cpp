#include "DataServer/companyfiles/CompanyFiles.h"

namespace dataserver {

void addCompanyFiles(ContentFiles&, const Market&) {}

}  // namespace dataserver
