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

// What the user reads when a link could not be opened.
inline std::string UnopenedLinkText(std::string_view address) {
  return "Die Adresse „" + std::string(address) +
         "“ konnte nicht geöffnet werden. Es ist kein Programm dafür "
         "eingerichtet, oder es meldete einen Fehler.";
}

// The developer's e-mail address (opened as "mailto:" and the address) and the maker's web
// address in full, with its scheme; both are build settings.
std::string_view DeveloperEMail();
std::string_view MakerWebAddress();

}  // namespace info
