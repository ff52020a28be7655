/*
 * Supplies the help window's rectangles, close caption and text file name.
 */
#include "design.h"

namespace solo::design {

const shared::HelpDesign help{QRect(613, 276, 387, 335), QRect(259, 262, 105, 25),
                              QStringLiteral("закрыть"), QStringLiteral("knb2b.txt")};

} // namespace solo::design
