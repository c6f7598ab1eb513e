// The table of the symbolic layer's entry points behind the runtime's hooks.
#include "symbolic/install.h"

#include "symbolic/internal/sym.h"
#include "symbolic/internal/symcall.h"
#include "symbolic/internal/sympoly.h"

namespace ov {

namespace {

// Binds each hook of the runtime to the function of the symbolic layer that does its work. The
// entries are matched to the fields of SymHooks by position alone, so a field added or moved there
// must be added or moved here too.
constexpr SymHooks ALGEBRA{sym_eval_f64_impl,
                           sym_free_symbols_impl,
                           sym_to_string_impl,
                           sym_add_impl,
                           sym_mul_impl,
                           sym_pow_impl,
                           sym_neg_impl,
                           sym_subs_impl,
                           sym_expand_impl,
                           poly_neg_impl,
                           poly_diff_impl,
                           poly_monic_impl,
                           pysym_binop_impl,
                           sympy_call_impl,
                           subs_pairs_from_args_impl,
                           pysym_variable_name_impl,
                           pysym_as_expr_impl};

}  // namespace

// ALGEBRA has static storage, which gives its address the lifetime pysym_install demands; a
// repeated call stores the same address again.
void symbolic_install() { pysym_install(ALGEBRA); }

}  // namespace ov
