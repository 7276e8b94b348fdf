#pragma once

// Reads the numbered sections of the message file and the help library: a section
// starts with a line "[N]" or "[N] Title" and runs to the next such line.

#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace quarry::resources::textfile {

struct Section {
    std::string title;
    std::string body; ///< the lines after the header, each ending in "\n"
};

/// Returns the sections of the file at `path` by number; empty when it cannot be read.
inline std::map<int, Section> readSections(const std::string& path) {
    static const std::regex header(R"(^\[(\d+)\] ?(.*)$)");
    std::map<int, Section> sections;
    std::ifstream in(path);
    Section* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_match(line, match, header)) {
            current = &sections[std::stoi(match[1])];
            current->title = match[2];
        } else if (current != nullptr) {
            current->body += line + "\n";
        }
    }
    return sections;
}

/// Returns `text` without trailing line ends and blanks.
inline std::string trimmedEnd(std::string text) {
    text.erase(text.find_last_not_of(" \n\r") + 1);
    return text;
}

} // namespace quarry::resources::textfile
