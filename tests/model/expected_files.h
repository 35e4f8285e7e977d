#pragma once
// The bytes of the committed pictures the resource tests compare against: read from the
// source tree natively, from RCDATA resources of the test program under Windows.
#include <cstdint>
#include <string>
#include <vector>

std::vector<std::uint8_t> ExpectedFile(const std::string& name);  // "mainicon.ico"
