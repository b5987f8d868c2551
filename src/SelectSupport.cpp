#include "SelectSupport.h"

#include "zol/Core/Exception.h"

namespace zol::kx::details {

void throwNotOfCorrectType() { throw zol::exception("Not of correct type"); }

bool splitSelectText(std::string const& text, std::string& name, std::string& value) {
  auto const open = text.find('(');
  if (open == std::string::npos || text.back() != ')') return false;
  name = text.substr(0, open);
  value = text.substr(open + 1, text.size() - open - 2);
  return true;
}

}  // namespace zol::kx::details
