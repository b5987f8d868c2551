#pragma once
// The exception the library throws by value, e.g. from select accessors asked
// for an alternative they do not hold.

#include <exception>
#include <string>

namespace zol {

class exception : public std::exception {
public:
  explicit exception(std::string message) : m_message(std::move(message)) {}
  char const* what() const noexcept override { return m_message.c_str(); }

private:
  std::string m_message;
};

}  // namespace zol
