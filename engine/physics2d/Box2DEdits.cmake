# Checked edits of the copied Box2D sources (znt_box2d_edit fails the
# configure unless each text is found exactly as often as expected).

# b2Joint::Destroy reads the joint's type after running its destructor,
# which is undefined behaviour (the sanitizer build stops on it whenever a
# joint is destroyed). Read the type first.
znt_box2d_edit("src/dynamics/b2_joint.cpp"
  "\tjoint->~b2Joint();\n\tswitch (joint->m_type)"
  "\tconst b2JointType type = joint->m_type;\n\tjoint->~b2Joint();\n\tswitch (type)"
  1)
