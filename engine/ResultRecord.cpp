#include "engine/ResultRecord.h"

#include "engine/FileFacts.h"
#include "engine/SearchTexts.h"

namespace quarry {

std::string attributeText(bool readOnly, bool system, bool hidden, bool archive) {
    return {readOnly ? 'R' : '_', system ? 'S' : '_', hidden ? 'H' : '_', archive ? 'A' : '_'};
}

ResultRecord makeResultRecord(const FileFacts& facts) {
    ResultRecord record;
    record.name = facts.name;
    record.date = {facts.year, facts.month, facts.day};
    record.time = {facts.hour, facts.minute, facts.second};
    record.attributes = attributeText(facts.readOnly, facts.system, facts.hidden, facts.archive);
    record.size = static_cast<std::uint64_t>(facts.size);
    record.eaSize =
        facts.eaSize < 0 ? std::string(texts::NotAvailable) : std::to_string(facts.eaSize);
    record.eaNames = facts.eaNames;
    record.fullPath = facts.fullPath();
    record.text = facts.textExcerpt;
    return record;
}

} // namespace quarry
