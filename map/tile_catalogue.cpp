/*
 * Writes a price with commas, working from the right so earlier positions stay valid.
 */
#include "map/tile_catalogue.h"

namespace tessara {

std::string priceText(std::int32_t dollars)
{
    std::string text = std::to_string(dollars);
    // 1234567 becomes 1234,567, then 1,234,567.
    for (std::size_t end = text.size(); end > 3; end -= 3)
        text.insert(end - 3, 1, ',');
    return "$" + text;
}

} // namespace tessara
