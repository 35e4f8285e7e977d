#pragma once
// The dialog's fixed texts, and the two addresses the build sets.
#include <string>
#include <string_view>

namespace info {

inline constexpr std::string_view kDeveloperName = "Tavenor";
inline constexpr std::string_view kMakerName = "Kest-Software";

// "2002 entwickelt von Tavenor".
inline std::string YearLine(std::string_view year) {
  return std::string(year) + " entwickelt von " + std::string(kDeveloperName);
}

// The developer's e-mail address (opened as "mailto:" and the address) and the maker's web
// address in full, with its scheme; both are build settings.
std::string_view DeveloperEMail();
std::string_view MakerWebAddress();

}  // namespace info
