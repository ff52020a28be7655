/*
 * Defines the help window's places and texts, which main hands to shared::runGame.
 */
#include "design.h"

namespace pair::design {

const shared::HelpDesign help{QRect(606, 247, 427, 561), QRect(299, 486, 105, 25),
                              QStringLiteral("Закрыть"), QStringLiteral("knb2a.txt")};

} // namespace pair::design
