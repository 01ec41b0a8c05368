#include "world/View.h"

namespace tarvek {

View gView;

} // namespace tarvek
