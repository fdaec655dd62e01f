#pragma once
#include <initializer_list>
#include <string>

namespace wc {

// Compiling and linking GLSL programs in the current context.
class GlProgram {
public:
    // Attributes get locations 0, 1, ... in the order given. 0 on failure, with the
    // compiler's or linker's message in the log under `name`.
    static unsigned link(const std::string& name, const std::string& vertex, const std::string& fragment,
                         std::initializer_list<const char*> attributes);
};

}  // namespace wc
