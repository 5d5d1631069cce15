"""Integrates the reactions of an SBML model without rules or events, from libSBML's reading of
the file with scipy (laws of arithmetic, MathML's functions, relations, logic and piecewise),
and prints the species' amounts over an even grid as CSV (time and species ids).
Usage: sbml_integrate.py MODEL.xml END STEPS"""
import math
import sys

import libsbml
import numpy
from scipy.integrate import solve_ivp


FUNCTIONS = {
    libsbml.AST_FUNCTION_ABS: "abs", libsbml.AST_FUNCTION_FLOOR: "math.floor", libsbml.AST_FUNCTION_CEILING: "math.ceil",
    libsbml.AST_FUNCTION_SIN: "math.sin", libsbml.AST_FUNCTION_COS: "math.cos", libsbml.AST_FUNCTION_TAN: "math.tan",
    libsbml.AST_FUNCTION_ARCSIN: "math.asin", libsbml.AST_FUNCTION_ARCCOS: "math.acos",
    libsbml.AST_FUNCTION_ARCTAN: "math.atan",
}
RELATIONS = {
    libsbml.AST_RELATIONAL_EQ: "==", libsbml.AST_RELATIONAL_NEQ: "!=", libsbml.AST_RELATIONAL_GT: ">",
    libsbml.AST_RELATIONAL_LT: "<", libsbml.AST_RELATIONAL_GEQ: ">=", libsbml.AST_RELATIONAL_LEQ: "<=",
}


def truth(text):
    return "(1.0 if (%s) else 0.0)" % text


def compile_math(node, functions):
    """A Python expression of the formula tree (a truth gives 1 or 0); user functions are called
    by name."""
    t = node.getType()
    kids = [compile_math(node.getChild(i), functions) for i in range(node.getNumChildren())]
    if node.isInteger():
        return repr(float(node.getInteger()))
    if t == libsbml.AST_RATIONAL:
        return repr(float(node.getNumerator()) / float(node.getDenominator()))
    if node.isReal():
        value = float(node.getReal())
        return repr(value) if math.isfinite(value) else "float(%r)" % str(value)
    if t == libsbml.AST_NAME_TIME:
        return "t"
    if t in (libsbml.AST_CONSTANT_TRUE, libsbml.AST_CONSTANT_FALSE, libsbml.AST_CONSTANT_PI, libsbml.AST_CONSTANT_E):
        return repr({libsbml.AST_CONSTANT_TRUE: 1.0, libsbml.AST_CONSTANT_FALSE: 0.0, libsbml.AST_CONSTANT_PI: math.pi,
                     libsbml.AST_CONSTANT_E: math.e}[t])
    if node.isName():
        return "v[%r]" % node.getName()
    if t in FUNCTIONS:
        return "float(%s(%s))" % (FUNCTIONS[t], kids[0])
    if t == libsbml.AST_FUNCTION_LOG:
        return "(math.log(%s) / math.log(%s))" % (kids[1], kids[0]) if len(kids) == 2 else "math.log10(%s)" % kids[0]
    if t == libsbml.AST_FUNCTION_FACTORIAL:
        return "math.gamma(%s + 1.0)" % kids[0]
    if t in RELATIONS:
        return truth(" and ".join("(%s %s %s)" % (kids[i], RELATIONS[t], kids[i + 1]) for i in range(len(kids) - 1)))
    if t == libsbml.AST_LOGICAL_AND:
        return truth(" and ".join("(%s != 0)" % k for k in kids))
    if t == libsbml.AST_LOGICAL_OR:
        return truth(" or ".join("(%s != 0)" % k for k in kids))
    if t == libsbml.AST_LOGICAL_NOT:
        return truth("%s == 0" % kids[0])
    if t == libsbml.AST_FUNCTION_PIECEWISE:
        # The pairs of value and condition, then what holds otherwise (nothing: not a number).
        text = kids[-1] if len(kids) % 2 else "float('nan')"
        for i in range(len(kids) - 1 - len(kids) % 2, 0, -2):
            text = "(%s if %s != 0 else %s)" % (kids[i - 1], kids[i], text)
        return text
    if t == libsbml.AST_PLUS:
        return "(" + " + ".join(kids) + ")" if kids else "0.0"
    if t == libsbml.AST_MINUS:
        return "(-%s)" % kids[0] if len(kids) == 1 else "(%s - %s)" % (kids[0], kids[1])
    if t == libsbml.AST_TIMES:
        return "(" + " * ".join(kids) + ")" if kids else "1.0"
    if t == libsbml.AST_DIVIDE:
        return "(%s / %s)" % (kids[0], kids[1])
    if t in (libsbml.AST_POWER, libsbml.AST_FUNCTION_POWER):
        return "(%s ** %s)" % (kids[0], kids[1])
    if t == libsbml.AST_FUNCTION_EXP:
        return "math.exp(%s)" % kids[0]
    if t == libsbml.AST_FUNCTION_LN:
        return "math.log(%s)" % kids[0]
    if t == libsbml.AST_FUNCTION_ROOT:
        return "(%s ** (1.0 / %s))" % (kids[1], kids[0]) if len(kids) == 2 else "math.sqrt(%s)" % kids[0]
    if t == libsbml.AST_FUNCTION:
        return "f[%r](%s)" % (node.getName(), ", ".join(kids))
    raise SystemExit("unsupported formula node %s" % node.getName())


def main():
    path, end, steps = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
    document = libsbml.readSBML(path)
    model = document.getModel()
    if model.getNumRules() or model.getNumEvents() or model.getNumInitialAssignments():
        raise SystemExit("rules, events or initial assignments")
    functions = {}
    for definition in model.getListOfFunctionDefinitions():
        lam = definition.getMath()
        names = [lam.getChild(i).getName() for i in range(lam.getNumChildren() - 1)]
        body = compile_math(lam.getChild(lam.getNumChildren() - 1), functions)
        functions[definition.getId()] = eval(
            "lambda %s: (lambda v: %s)(dict(zip(%r, [%s])))" % (", ".join(names) or "*a", body, names, ", ".join(names)),
            {"math": math, "f": functions})
    values = {}
    for compartment in model.getListOfCompartments():
        values[compartment.getId()] = compartment.getSize() if compartment.isSetSize() else 1.0
    for parameter in model.getListOfParameters():
        values[parameter.getId()] = parameter.getValue() if parameter.isSetValue() else 0.0
    species = [s.getId() for s in model.getListOfSpecies()]
    # The state holds amounts; a law reads a species as its concentration (amount over the size of
    # its compartment) unless the species has substance units only.
    size = [values.get(s.getCompartment(), 1.0) for s in model.getListOfSpecies()]
    divisor = [1.0 if s.getHasOnlySubstanceUnits() else size[i] for i, s in enumerate(model.getListOfSpecies())]
    start = []
    for i, s in enumerate(model.getListOfSpecies()):
        start.append(s.getInitialConcentration() * size[i] if s.isSetInitialConcentration() else s.getInitialAmount())
    moving = [not (s.getBoundaryCondition() or s.getConstant()) for s in model.getListOfSpecies()]
    reactions = []
    for reaction in model.getListOfReactions():
        law = reaction.getKineticLaw()
        local = {}
        for i in range(law.getNumParameters()):
            local[law.getParameter(i).getId()] = law.getParameter(i).getValue()
        rate = compile(compile_math(law.getMath(), functions), "law", "eval")
        change = {}
        for ref in reaction.getListOfReactants():
            change[ref.getSpecies()] = change.get(ref.getSpecies(), 0.0) - ref.getStoichiometry()
        for ref in reaction.getListOfProducts():
            change[ref.getSpecies()] = change.get(ref.getSpecies(), 0.0) + ref.getStoichiometry()
        reactions.append((rate, local, change))

    def derivative(t, y):
        current = dict(values)
        current.update(zip(species, [amount / divisor[i] for i, amount in enumerate(y)]))
        dy = numpy.zeros(len(species))
        for rate, local, change in reactions:
            scope = dict(current)
            scope.update(local)
            flow = eval(rate, {"math": math, "f": functions, "v": scope, "t": t})
            for name, factor in change.items():
                index = species.index(name)
                if moving[index]:
                    dy[index] += factor * flow
        return dy

    grid = numpy.linspace(0.0, end, steps + 1)
    result = solve_ivp(derivative, (0.0, end), start, method="LSODA", t_eval=grid, rtol=1e-10, atol=1e-14)
    if not result.success:
        raise SystemExit(result.message)
    print(",".join(["time"] + species))
    for column in range(len(grid)):
        print(",".join(repr(float(x)) for x in [grid[column]] + [result.y[row][column] for row in range(len(species))]))


if __name__ == "__main__":
    main()
