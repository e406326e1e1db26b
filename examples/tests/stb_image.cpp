// The one translation unit that holds the PNG reader's code.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
