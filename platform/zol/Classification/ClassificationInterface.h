#pragma once
// The host's description of one classification system (a code list such as
// Uniclass or OmniClass). The model library asks it for the texts that it
// writes into the classification and its references; it never stores it.
//
// Every text answer uses the empty text for "no value": the library leaves an
// attribute untouched when it gets one, so a host without a description or a
// sort key for a code simply answers "".

#include <string>

namespace zol::classification {

class ClassificationInterface {
public:
  virtual ~ClassificationInterface() = default;

  /// The system's name; it identifies the system within a model.
  virtual std::string getName() const = 0;
  virtual std::string getDescription() const = 0;
  virtual std::string getSpecification() const = 0;

  // Texts of one code of the system.
  virtual std::string getCodeDescription(std::string const& code) const = 0;
  virtual std::string getCodeName(std::string const& code) const = 0;
  virtual std::string getCodeLocation(std::string const& code) const = 0;
  virtual std::string getCodeSort(std::string const& code) const = 0;
};

}  // namespace zol::classification
