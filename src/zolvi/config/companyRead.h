// The texts of the settings dialog's about page: three title and body pairs (the studio, how to
// reach us, the game), read in list order.
#pragma once

#include <array>
#include <string_view>

namespace zolvi {

struct CompanyReadRow {
  int id = 0;
  std::string_view text;
};

using CompanyReadTable = std::array<CompanyReadRow, 6>;

const CompanyReadTable& companyRead();

}  // namespace zolvi
