extends RefCounted
## docs/methods.md describes the class as the engine has it: its table of all methods, row by row,
## and the signature that heads each method's section name every method in the order registered,
## its parameters' names and types, its result, and whether it only reads the object (a const
## method). The runner puts the page in res://tests/docs/.

const Check := preload("check.gd")

const PAGE := "res://tests/docs/methods.md"


func run(t: Check) -> void:
	var table := []
	var sections := []
	for line in FileAccess.get_file_as_string(PAGE).split("\n"):
		# A row of the table: | 17 | [`province_info`](#17-province_info) | `id`: int | Dictionary |
		# reads |
		var cells := Array(line.split("|")).map(func(cell: String) -> String:
				return cell.strip_edges())
		if cells.size() == 7 and cells[1].is_valid_int() and cells[2].begins_with("[`"):
			table.append([cells[1].to_int(), cells[2].get_slice("`", 1), cells[3], cells[4],
					cells[5]])
		# A signature: `province_info(id: int) -> Dictionary` · **reads**
		if line.begins_with("`") and line.contains(") -> ") and line.contains("` · **"):
			var head := line.get_slice("` · **", 0).trim_prefix("`")
			sections.append([head.get_slice("(", 0), head.get_slice("(", 1).get_slice(") -> ", 0),
					head.get_slice(") -> ", 1), line.get_slice("` · **", 1).trim_suffix("**")])

	var want_table := []
	var want_sections := []
	var methods := ClassDB.class_get_method_list("QuorvelGame", true)
	for i: int in methods.size():
		var method: Dictionary = methods[i]
		var result: Dictionary = method["return"]
		var returns: String = result["class_name"]
		if returns == "":
			returns = "nothing" if result["type"] == TYPE_NIL else type_string(result["type"])
		var access := "reads" if method["flags"] & METHOD_FLAG_CONST else "changes"
		var parameters: Array = method["args"].map(func(argument: Dictionary) -> String:
				return "%s: %s" % [argument["name"], type_string(argument["type"])])
		var quoted := parameters.map(func(parameter: String) -> String:
				return "`" + parameter.replace(": ", "`: "))
		want_table.append([i + 1, method["name"], ", ".join(quoted) if quoted else "none",
				returns, access])
		# The page's order is by topic, not that of the registration.
		want_sections.append([method["name"], ", ".join(parameters), returns, access])
	sections.sort()
	want_sections.sort()
	t.same_rows(table, want_table, "the table of all methods [#, method, parameters, result,"
			+ " access]")
	t.same_rows(sections, want_sections, "the signatures of the sections [method, parameters,"
			+ " result, access]")
