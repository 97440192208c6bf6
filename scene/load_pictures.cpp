#include "pictures.h"

namespace bomo {

PictureSet load_pictures() {
    return placeholder_pictures();
}

}  // namespace bomo
